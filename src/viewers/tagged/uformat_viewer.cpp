/*
 * Routes messages for a viewer over a list of line producers, and places, saves and restores its
 * cursor. `window_` holds the cursor and the top line and takes its lines from `subs_`. Jumps,
 * restores and repositioning end in `cursor_moved`, which sets `edit_digit_` back to 0, scrolls
 * sideways and asks for a redraw. Producers are exchanged by `clear_subs`, new insertions and then
 * `complete_init`, which places the cursor once.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "ui/commands.h"

namespace zq {
namespace {

class zq_uformat_viewer_vstate : public Object {
public:
    line_window::state window;
    selection_range selection;
    unsigned subs_generation = 0;
};

} // namespace

void zq_uformat_viewer::done() {
    clear_subs();
    zq_format_viewer::done();
}

void zq_uformat_viewer::clear_subs() {
    // Positions refer to a producer through `sub`, so the window forgets them before the list is
    // emptied.
    window_.set_state({});
    subs_.clear();
    ++subs_generation_;
    init_done_ = false;
}

void zq_uformat_viewer::complete_init() {
    if (!init_done_)
        reset_cursor();
}

void zq_uformat_viewer::reset_cursor() {
    // A jump or restart counts as the initial placement, so a later msg_complete_init leaves the
    // cursor alone.
    init_done_ = true;
    window_.set_state({});
    window_.to_first_line();
    edit_digit_ = 0;
    xscroll_ = 0;
    mark_dirty();
}

void zq_uformat_viewer::restart_after_resize(view_msg& msg) {
    // The qualified call stays in this class; a virtual one would land in the override that called
    // here and recurse.
    zq_uformat_viewer::handle_msg(msg);
    if (msg.data1.number<resized_by>() == resized_by::this_window)
        reset_cursor();
}

void zq_uformat_viewer::reposition(const viewer_pos& top_line, const viewer_pos& cursor_pos) {
    // The new top goes in first, with the present cursor as a stopgap, so that `set_cursor` starts
    // from the wanted first line.
    window_.set_state({.top = top_line, .cursor = cursor()});
    if (!window_.set_cursor(cursor_pos))
        window_.settled_rows();
    xscroll_ = 0;
    cursor_moved();
}

void zq_uformat_viewer::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_key_pressed:
        if (handle_key(msg.key())) {
            mark_dirty();
            clear_msg(msg);
        }
        break;
    case msg_complete_init:
        complete_init();
        clear_msg(msg);
        break;
    case msg_scroll_info: answer_scroll_info(msg); break;
    case msg_file_size_changed:
        // The producers learn of the new size before the redraw is requested and before the base
        // class gets the message.
        for (const owned<zq_sub>& sub : subs_.all())
            sub->handle_msg(msg);
        mark_dirty();
        break;
    case cmd_view_mode_entered:
    case cmd_edit_mode_entered:
        edit_digit_ = 0;
        mark_dirty();
        break;
    default:
        if (run_command(msg.msg))
            clear_msg(msg);
    }
    // Reached by cleared messages too, so the base class sees them all.
    zq_format_viewer::handle_msg(msg);
}

void zq_uformat_viewer::answer_scroll_info(view_msg& msg) {
    switch (msg.data1.number<scroll_query>()) {
    case scroll_query::position_text: msg.answer(position_indicator()); return;
    case scroll_query::horizontal: msg.answer(hscroll_info().value_or(scroll_thumb{})); return;
    case scroll_query::vertical: msg.answer(vscroll_info().value_or(scroll_thumb{})); return;
    }
}

void zq_uformat_viewer::resize(int dw, int dh) {
    // Asked before the size changes: a cursor that was visible is kept in view, but a view
    // scrolled away from its cursor is not pulled back to it.
    const bool cursor_was_shown = window_.cursor_on_screen();
    zq_format_viewer::resize(dw, dh);
    if (cursor_was_shown)
        window_.scroll_to_cursor();
}

owned<Object> zq_uformat_viewer::create_vstate() {
    auto state = make<zq_uformat_viewer_vstate>();
    state->window = window_.get_state();
    state->selection = selection_;
    state->subs_generation = subs_generation_;
    return state;
}

void zq_uformat_viewer::restore_vstate(const Object& state) {
    const auto* saved = dynamic_cast<const zq_uformat_viewer_vstate*>(&state);
    // The cast gives null for a state of another class. That, or a state from before a
    // `clear_subs`, leaves the view as it is.
    if (!saved || saved->subs_generation != subs_generation_)
        return;
    window_.set_state(saved->window);
    window_.settled_rows();
    set_selection(saved->selection);
    cursor_moved();
}

std::optional<tag> zq_uformat_viewer::cursor_edit_tag() const {
    const std::optional<tag> field = cursor_tag();
    return field && tag_get_class(*field) == tag_class::edit ? field : std::nullopt;
}

std::optional<file_offset> zq_uformat_viewer::current_offset() {
    const std::optional<tag> field = cursor_edit_tag();
    return field ? std::optional(field->offset) : std::nullopt;
}

std::optional<viewer_pos> zq_uformat_viewer::current_pos() {
    return cursor().sub ? std::optional(cursor()) : std::nullopt;
}

bool zq_uformat_viewer::goto_offset(file_offset offset, save_vstate save) {
    const std::optional<viewer_pos> pos = window_.find_offset(offset);
    return pos && goto_pos(*pos, save);
}

bool zq_uformat_viewer::goto_pos(const viewer_pos& pos, save_vstate save) {
    // Tested before anything changes, so a refused position leaves the cursor and the saved states
    // untouched.
    if (!subs_.line_at(pos))
        return false;
    // Must precede the jump, or a msg_complete_init arriving afterwards would send the cursor back
    // to the first line.
    complete_init();
    if (save == save_vstate::yes)
        push_vstate();
    window_.set_cursor(pos);
    cursor_moved();
    return true;
}

void zq_uformat_viewer::cursor_moved() {
    edit_digit_ = 0;
    scroll_to_cursor_column();
    mark_dirty();
}

void zq_uformat_viewer::set_selection(selection_range selection) {
    selection_ = selection;
    mark_dirty();
}

std::string zq_uformat_viewer::byte_position_text() {
    const std::optional<file_offset> offset = current_offset();
    if (!offset)
        return "?";
    std::string text = fmt_string(" %s %xh/%u ", in_edit_mode() ? "edit" : "view", *offset, *offset);
    if (!selection_.empty()) {
        // `end` lies one past the last selected byte: a range from 10h to 20h reads as 10h-1fh.
        text += fmt_string("selection %xh-%xh (%u byte%s)", selection_.start, selection_.end - 1, selection_.size(),
                           selection_.size() == 1 ? "" : "s");
    }
    return text;
}

} // namespace zq
