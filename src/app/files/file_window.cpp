/*
 * Guards the window of one file against the loss of edits and analysis, and leads back from
 * followed links. A request to close first settles the modifications of the file, then the
 * analysis, and the answer lies in whether the message is cleared. Views push their state before a
 * link is followed, and undo takes the newest entry and restores it.
 */
#include "app/files/file_window.h"

#include "app/files/file_state.h"
#include "app/windows/window_list.h"
#include "ui/commands.h"
#include "ui/message_box.h"

namespace zq {

void zq_file_window::init(const bounds& area, zq_streamfile& file) {
    zq_window::init(area, display_name(file), numbered_window_frame);
    file_ = &file;
    add_vertical_scrollbar();
    add_info_line(*this);
}

void zq_file_window::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case cmd_save_state:
        if (is_named())
            save_state_file(*this);
        break;
    case cmd_undo_follow_link: undo_follow_link(); break;
    // The entry owns the state but only refers to the view, which may be gone by the time of the
    // undo.
    case msg_push_view_state: history_.push_back({msg.data1.take<Object>(), msg.data2.object<zq_view>()}); break;
    case msg_may_close:
        // Returning here skips clear_msg(), and the untouched message tells the sender that the
        // window may close.
        if (may_close())
            return;
        break;
    default:
        zq_window::handle_msg(msg);
        // The base class comes first: a view that uses Backspace itself has changed the message by
        // now, and no link is undone.
        if (msg.msg != msg_key_pressed || msg.key() != key_backspace)
            return;
        send_msg(*this, cmd_undo_follow_link);
    }
    clear_msg(msg);
}

bool zq_file_window::is_modified() const {
    // An untitled file counts as modified even when nothing was typed, so closing it asks too.
    return !is_named() || file_->query({file_command::is_modified, 0, file_->get_size()});
}

// Only the file can tell whether the save has worked: it may have failed, or its dialog been cancelled.
bool zq_file_window::settle_modifications() {
    const int answer = yes_no_cancel_box("file %s has been modified, save ?", display_name(*file_));
    if (answer != button_yes)
        return answer == button_no;
    // cmd_save goes to the application and doesn't name a window, so this one is given the focus
    // before.
    application->focus(*this);
    send_msg(*application, cmd_save);
    return !is_modified();
}

bool zq_file_window::may_close() {
    if (is_modified() && !settle_modifications())
        return false;
    // The order matters: the save is tried only for a named file with unsaved analysis, and the
    // question appears only when that save fails.
    return !is_named() || !has_unsaved_analysis(*this) || save_state_file(*this) ||
           confirmation_box("the analysis of %s has not been saved, close anyway ?", display_name(*file_));
}

void zq_file_window::undo_follow_link() {
    if (history_.empty())
        return;
    // Moved out and popped before any message is sent, because a view that handles it could push
    // to history_ and move its entries.
    const zq_vstate_history_entry entry = std::move(history_.back());
    history_.pop_back();
    if (zq_view* view = entry.view.get()) {
        send_msg(*view, msg_restore_view_state, entry.state.get());
        focus(*view);
    }
}

} // namespace zq
