/*
 * Ties a viewer to its file: switching between view and edit mode, saving, jumping to typed
 * expressions, reading and writing at positions, and searching. Viewers may be nested in groups,
 * so news about the file is broadcast from the outermost one, which also holds the size last
 * announced. Offsets and positions are converted by virtual functions, so the code here works for
 * derived viewers with their own layout. A search leaves its request behind, and continue_search
 * depends on it.
 */
#include "viewers/format_viewer.h"

#include "eval/expression.h"
#include "ui/commands.h"
#include "ui/message_box.h"
#include "viewers/format_group.h"
#include "viewers/save_boxes.h"

namespace zq {

void zq_format_viewer::init(const bounds& area, std::string_view description, viewer_capability capabilities,
                            zq_streamfile& file, zq_format_group* group) {
    zq_viewer::init(area, description, capabilities);
    set_option(view_option::format_viewer);
    file_ = &file;
    group_ = group;
    // The base for follow_outside_resize, which compares the file's present size with it.
    announced_size_ = file.get_size();
}

zq_format_viewer& zq_format_viewer::outermost() {
    return group_ ? group_->outermost() : *this;
}

void zq_format_viewer::handle_msg(view_msg& msg) {
    // Tells whether the message is cleared at the end; a failed jump or save leaves it as it was.
    bool handled = true;
    switch (msg.msg) {
    case msg_restore_view_state:
        if (const Object* state = msg.data1.object<Object>())
            restore_vstate(*state);
        break;
    case msg_goto_offset: handled = goto_offset(msg.data1.number<file_offset>(), save_vstate::no); break;
    case cmd_edit_mode: switch_to_edit_mode(); break;
    case cmd_view_mode: switch_to_view_mode(); break;
    case cmd_save: handled = save_modifications(); break;
    case cmd_truncate_file:
        // Cleared just when the user refuses the cut. A request about another file, or one that is
        // allowed, stays open for other receivers.
        handled = msg.data1.file() == &window_file() && !allows_truncation(msg.data2.number<file_offset>());
        break;
    // Returns without clearing, so that the viewers further in learn of the new size as well.
    case msg_file_size_changed: announced_size_ = file_->get_size(); return;
    default: zq_viewer::handle_msg(msg); return;
    }
    if (handled)
        clear_msg(msg);
}

bool zq_format_viewer::request_edit_mode() {
    if (!in_edit_mode())
        send_msg(*modal_root, cmd_edit_mode, file_);
    return in_edit_mode();
}

void zq_format_viewer::switch_to_edit_mode() {
    if (file_->set_access_mode(access_mode::read_write))
        announce(cmd_edit_mode_entered);
    else
        error_box("can't open file %s in write mode ! (%s)", display_name(*file_), error_text(file_->get_error()));
    follow_outside_resize();
}

void zq_format_viewer::switch_to_view_mode() {
    // Taken before the discard, since dropping edits may change the size; the comparison at the
    // end then announces it.
    const file_offset old_size = window_file().get_size();
    static_cast<void>(file_->control(file_command::discard)); // unknown to a file that holds no edits
    if (file_->set_access_mode(access_mode::read))
        announce(cmd_view_mode_entered);
    else
        error_box("can't (re)open file %s in read mode ! (%s)", display_name(*file_), error_text(file_->get_error()));
    if (window_file().get_size() != old_size)
        announce(msg_file_size_changed);
}

bool zq_format_viewer::has_pending_edits() {
    return window_file().query({.command = file_command::is_modified, .length = window_file().get_size()});
}

bool zq_format_viewer::save_modifications() {
    zq_streamfile& file = window_file();
    // Nothing to write counts as success.
    if (!has_pending_edits())
        return true;
    if (!reaches_opened_file(file))
        return false;
    // What others have saved is told from the bytes that the save reads anyway, before it writes any.
    file_request save{.command = file_command::write_back_unless_outdated};
    int error = file.control_args(save);
    // The flag without an error means that the first attempt found the file outdated. The
    // unconditional save follows only if may_overwrite_changes agrees; otherwise the edits stay
    // pending.
    if (error == 0 && save.flag) {
        if (!may_overwrite_changes(file))
            return false;
        error = file.control(file_command::write_back);
    }
    if (error != 0) {
        show_save_error(file, error_text(error));
        return false;
    }
    follow_outside_resize();
    send_msg(*application, msg_dirty); // other windows may show the same file
    return true;
}

void zq_format_viewer::announce(msg_id news) {
    broadcast_msg(outermost(), news);
}

// Handling the broadcast stores the new size in announced_size_, so one change is not announced
// again at the next call.
void zq_format_viewer::follow_outside_resize() {
    if (window_file().get_size() != outermost().announced_size_)
        broadcast_msg(outermost(), msg_file_size_changed, resized_by::others);
}

bool zq_format_viewer::allows_truncation(file_offset size) {
    for (const auto& [name, start, length] : format_locations()) {
        // The range ends before start + length, so a format from 0x100 to 0x400 is cut by size
        // 0x3ff but not by 0x400. The first format affected puts the question, and its answer
        // decides.
        if (start + length > size) {
            return confirmation_box(
                "truncating at %08x will destroy format '%s', continue ? \n(format ranges from %08x to %08x)", size,
                name, start, start + length);
        }
    }
    return true;
}

bool zq_format_viewer::push_vstate() {
    owned<Object> state = create_vstate();
    // A viewer without a state to save adds nothing to the history.
    if (!state)
        return false;
    send_msg(*application, msg_push_view_state, std::move(state), static_cast<zq_view*>(this));
    return true;
}

std::optional<file_offset> zq_format_viewer::text_to_offset(std::string_view expression) {
    try {
        // The viewer itself is the context, so symbols are looked up through its symbol_handler. A
        // failure to evaluate or to convert to an integer gives no offset.
        return number_to_offset(evaluate_expression(expression, *this).to_int());
    } catch (const eval_error&) {
        return std::nullopt;
    }
}

std::optional<viewer_pos> zq_format_viewer::text_to_pos(std::string_view expression) {
    try {
        return number_to_pos(evaluate_expression(expression, *this).to_int());
    } catch (const eval_error&) {
        return std::nullopt;
    }
}

std::size_t zq_format_viewer::write_at_offset(file_offset offset, byte_span data) {
    // A write has to start inside the file, so it cannot append at the end.
    if (offset >= file_->get_size())
        return 0;
    send_msg(*this, msg_content_changed);
    mark_dirty();
    return file_->write_at(offset, data);
}

std::size_t zq_format_viewer::read_at_pos(const viewer_pos& pos, mutable_byte_span buffer) {
    const auto offset = pos_to_offset(pos);
    // A position without an offset in the file reads as zero bytes; write_at_pos does the same.
    return offset ? read_at_offset(*offset, buffer) : 0;
}

std::size_t zq_format_viewer::write_at_pos(const viewer_pos& pos, byte_span data) {
    const auto offset = pos_to_offset(pos);
    return offset ? write_at_offset(*offset, data) : 0;
}

owned<zq_search_result> zq_format_viewer::search_physical(const zq_search_request& request, file_offset start,
                                                          file_offset end) {
    // Copied because the request is needed again by continue_search, after the caller's own may be
    // gone. The end is kept for the same reason.
    last_request_ = request.copy();
    search_end_ = end;
    return find_physical(*last_request_, start, end);
}

owned<zq_search_result> zq_format_viewer::search_visual(const zq_search_request& request, const viewer_pos& start) {
    last_request_ = request.copy();
    return find_visual(*last_request_, start);
}

bool zq_format_viewer::show_search_result(const zq_search_result& result) {
    // A visual match is a position in the lines, while a physical one is a run of bytes that also
    // gets selected: offset 0x100 with size 4 selects 0x100 up to, but not including, 0x104.
    if (const auto* line = dynamic_cast<const zq_visual_search_result*>(&result))
        return goto_pos(line->pos, save_vstate::yes);
    const auto* bytes = dynamic_cast<const zq_physical_search_result*>(&result);
    if (!bytes || !goto_offset(bytes->offset, save_vstate::yes))
        return false;
    set_selection({bytes->offset, bytes->offset + bytes->size});
    return true;
}

// Needs an earlier search, as it uses the stored request unchecked; continue_search tests this
// first.
owned<zq_search_result> zq_format_viewer::find_next_match() {
    if (last_request_->cls() == search_class::physical) {
        const auto offset = current_offset();
        // Starts one byte after the current offset and not after the whole match, so overlapping
        // matches are found: in "aaa", "aa" is met at 0 and then at 1.
        return offset ? find_physical(*last_request_, *offset + 1, search_end_) : nullptr;
    }
    const auto pos = current_pos();
    const auto next = pos ? next_search_pos(*pos) : std::nullopt;
    return next ? find_visual(*last_request_, *next) : nullptr;
}

bool zq_format_viewer::continue_search() {
    try {
        // False stands for no earlier search, no further match, or a match that could not be
        // shown; an exception is reported in a box and gives false too.
        const owned<zq_search_result> result = has_searched() ? find_next_match() : nullptr;
        return result && show_search_result(*result);
    } catch (const zq_exception& error) {
        error_box("error: %s", error.text());
        return false;
    }
}

} // namespace zq
