/*
 * Carries out the viewer's function keys and commands. A function key either sends a command, to
 * this viewer or to the application, or acts at once; run_command leads from a command to the
 * clipboard, a dialog or resizing. Paste and resize go on only once request_edit_mode has agreed.
 * The mode itself is switched by messages to modal_root that name the file.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "eval/expression.h"
#include "ui/clipboard.h"
#include "ui/commands.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "viewers/binary/block_dialog.h"
#include "viewers/tagged/goto_dialog.h"
#include "viewers/view_chooser.h"

namespace zq {
namespace {

constexpr int max_size_text = 32;

} // namespace

// The label comes back whether or not execute is set; nullopt means that the key is not on offer.
// The mode is read before the action runs, so pressing F4 returns the label of the mode it was
// pressed in.
key_label zq_uformat_viewer::function_key(key_code key, bool execute) {
    const auto offer = [&](viewer_capability needed, std::string_view label, auto action) -> key_label {
        if (needed != viewer_capability::none && !can(needed))
            return std::nullopt;
        if (execute)
            action();
        return label;
    };
    // The inner lambda captures by copy, because target and command are gone by the time it runs.
    const auto sending = [](zq_view* target, msg_id command) { return [=] { send_msg(*target, command); }; };
    const bool editing = in_edit_mode();
    switch (key) {
    case key_f2: return offer(viewer_capability::edit, editing ? "save" : "~save", sending(application, cmd_save));
    case key_f4: return offer(viewer_capability::edit, editing ? "view" : "edit", [this] { toggle_edit_mode(); });
    case key_f5: return offer(viewer_capability::go_to, "goto", sending(this, cmd_goto));
    case key_f7: return offer(viewer_capability::search, "search", sending(this, cmd_search));
    case key_f8: return offer(viewer_capability::resize, editing ? "resize" : "~resize", sending(this, cmd_resize));
    case key_f9: return offer(viewer_capability::none, "viewin...", [this] { view_in_other(); });
    default: return std::nullopt;
    }
}

// True means that the command was recognised, even if the user then cancelled its dialog or
// nothing changed.
bool zq_uformat_viewer::run_command(msg_id command) {
    switch (command) {
    case cmd_copy: copy_selection(); return true;
    case cmd_paste: paste(); return true;
    case cmd_goto: run_goto_dialog(*this); return true;
    case cmd_search: ask_and_search(); return true;
    case cmd_replace: ask_and_replace(); return true;
    case cmd_block_operations: ask_for_block_operation(); return true;
    case cmd_resize: ask_for_size(); return true;
    default: return false;
    }
}

void zq_uformat_viewer::toggle_edit_mode() {
    if (!in_edit_mode())
        send_msg(*modal_root, cmd_edit_mode, &get_file());
    else if (!has_pending_edits() || settle_pending_edits())
        send_msg(*modal_root, cmd_view_mode, &get_file());
}

// Only a No gives the edits up: Esc takes back the F4.
bool zq_uformat_viewer::settle_pending_edits() {
    const int answer = message_box_printf(box_buttons::yes | box_buttons::no, "confirmation",
                                          "file %s has been modified, apply changes ?", display_name(get_file()));
    return answer == button_yes ? save_modifications() : answer == button_no;
}

void zq_uformat_viewer::view_in_other() {
    if (const std::optional<file_offset> offset = current_file_offset())
        show_in_chosen_view(*this, *offset);
}

void zq_uformat_viewer::copy_selection() {
    clipboard_copy_stream(fmt_string("%s::%s", get_file().get_filename(), description()), get_file(), selection_.start,
                          selection_.size());
}

void zq_uformat_viewer::paste() {
    const std::optional<file_offset> offset = current_offset();
    if (!offset || !request_edit_mode())
        return;
    send_msg(*this, msg_content_changed);
    // The pasted bytes become the selection, whose end is exclusive: 16 bytes at 0x100 select
    // 0x100 to 0x110. If nothing was pasted, the old selection stays.
    if (const file_offset count = clipboard_paste_stream(get_file(), *offset); count > 0)
        set_selection({*offset, *offset + count});
}

void zq_uformat_viewer::ask_for_block_operation() {
    // Without a selection the block runs from the cursor to the end of the file, or from 0 if the
    // cursor has no offset.
    if (selection_.empty())
        blockop(*this, current_offset().value_or(0), get_file().get_size());
    else
        blockop(*this, selection_.start, selection_.end);
    send_msg(*this, msg_content_changed);
    mark_dirty();
}

void zq_uformat_viewer::ask_for_size() {
    const std::optional<tag> field = cursor_edit_tag();
    // Suggests the size that would end the file right behind the field at the cursor: offset 508
    // and size 4 give 512.
    std::string text = std::to_string(field ? field->offset + field->size : 0);
    if (!input_box("resize", "new file size", text, max_size_text))
        return;
    file_offset size = 0;
    try {
        size = evaluate_expression(text).to_int();
    } catch (const eval_error& error) {
        error_box("eval error: %s at %d\n in '%s'", error.message(), error.position(), text);
        return;
    }
    const file_offset old_size = get_file().get_size();
    // Resizing is an edit like any other: outside edit mode nothing would hold it.
    if (size == old_size || !request_edit_mode())
        return;
    broadcast_msg(*modal_root, size < old_size ? cmd_truncate_file : cmd_extend_file, &get_file(), size);
    // Whether the resize took place shows only in the size itself, so it is read again before
    // anything is announced.
    if (get_file().get_size() != old_size)
        announce(msg_file_size_changed);
}

} // namespace zq
