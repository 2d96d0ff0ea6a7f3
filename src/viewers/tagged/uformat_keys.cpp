/*
 * Turns keys into cursor moves, selections, typed digits and followed tags. handle_key tries its
 * own keys first, then search keys, cursor keys and finally typing; false means that the key was
 * not used. The cursor has two levels: window_ holds the tag, and edit_digit_ the digit in it,
 * which matters in edit mode while the cursor is on the screen. Moves to another tag end in
 * cursor_moved, and a jump to the last digit has to follow that call.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "ui/commands.h"
#include "ui/dialog.h"
#include "viewers/lines/tag_value.h"
#include "viewers/tagged/tag_dialogs.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int columns_per_scroll = 2;

} // namespace

bool zq_uformat_viewer::handle_key(key_code key) {
    switch (key) {
    case key_backspace: return restore_byte();
    case key_enter: return follow_tag();
    case key_tab:
        if (!window_.next_group())
            return false;
        cursor_moved();
        return true;
    case key_esc:
        if (can(viewer_capability::edit))
            send_msg(*modal_root, cmd_view_mode, &get_file());
        // Even after the request for view mode, Esc is reported as unused.
        return false;
    case key_ctrl_left: xscroll_ = std::max(0, xscroll_ - columns_per_scroll); return true;
    case key_ctrl_right: xscroll_ = std::min<int>(max_rendered_columns, xscroll_ + columns_per_scroll); return true;
    case key_ctrl_ins:
    case key_alt_c: send_msg(*this, cmd_copy); return true;
    case key_shift_ins:
    case key_alt_v: send_msg(*this, cmd_paste); return true;
    case key_alt_s: select_mode_ = !select_mode_; return true;
    default: return handle_search_key(key) || handle_cursor_key(key) || edit_input(key);
    }
}

bool zq_uformat_viewer::handle_cursor_key(key_code key) {
    const bool shifted = key >= key_shift_left && key <= key_shift_end;
    // Maps a shifted key to the plain one at the same distance from key_left, which needs both
    // ranges of key codes to be in the same order.
    if (shifted)
        key = key - key_shift_left + key_left;
    else if ((key < key_left || key > key_end) && key != key_ctrl_pgup && key != key_ctrl_pgdn)
        return false;

    if (shifted || select_mode_)
        move_and_select(key);
    else
        move_cursor(key);
    // Used even if the cursor had nowhere to go, so the key does not fall through to edit_input.
    return true;
}

// False when the cursor has nowhere to go.
bool zq_uformat_viewer::move_cursor(key_code key) {
    bool moved = true;
    switch (key) {
    case key_left: return edit_cursor_left();
    case key_right: return edit_cursor_right();
    case key_up: moved = window_.line_step(direction::up); break;
    case key_down: moved = window_.line_step(direction::down); break;
    case key_pgup: moved = window_.page_step(direction::up); break;
    case key_pgdn: moved = window_.page_step(direction::down); break;
    case key_home: moved = window_.cursor_home(); break;
    case key_end: moved = window_.cursor_end(); break;
    case key_ctrl_pgup:
        // The old place has to be pushed before the jump overwrites it.
        push_vstate();
        window_.to_first_line();
        break;
    case key_ctrl_pgdn:
        push_vstate();
        window_.to_last_line();
        break;
    default: return false;
    }
    if (moved)
        cursor_moved();
    if (moved && key == key_end)
        go_to_last_digit();
    return moved;
}

void zq_uformat_viewer::move_and_select(key_code key) {
    const std::optional<tag> left = cursor_edit_tag();
    // Without an edit tag under the cursor, selecting goes on from the end of the present
    // selection.
    file_offset from = left ? left->offset : selection_.end;
    const file_offset behind_left = from + (left ? left->size : 0);
    const bool moved = move_cursor(key);
    const std::optional<tag> reached = cursor_edit_tag();

    // The cursor cannot stand behind the last tag, so there it stands for the selection's end.
    const bool at_end_of_data = key == key_right && !moved;
    // Say 0x10 to 0x20 is selected and the cursor is on the last byte, 0x1f. Left has to shrink
    // the selection from its end, so the call below gets 0x20 and 0x1e. Another Right gets 0x20
    // twice, as the last byte is already in.
    if (selection_.end == behind_left && (at_end_of_data || (selection_.start < from && key == key_left)))
        from = behind_left;
    if (at_end_of_data || (moved && !reached))
        extend_selection(from, behind_left);
    else if (moved)
        extend_selection(from, reached->offset);
}

std::optional<tag> zq_uformat_viewer::editable_tag() const {
    return in_edit_mode() && window_.cursor_on_screen() ? cursor_edit_tag() : std::nullopt;
}

// The line may have changed under the cursor since the digit was chosen.
int zq_uformat_viewer::digit_in(const tag& field) const {
    // Digit 7, kept from a longer field, becomes digit 1 in a field of 2 digits.
    return std::min(edit_digit_, tag_get_digits(field) - 1);
}

void zq_uformat_viewer::go_to_last_digit() {
    if (const std::optional<tag> field = editable_tag())
        edit_digit_ = tag_get_digits(*field) - 1;
}

bool zq_uformat_viewer::edit_cursor_left() {
    if (const std::optional<tag> field = editable_tag(); field && digit_in(*field) > 0) {
        edit_digit_ = digit_in(*field) - 1;
        return true;
    }
    // From digit 0 the move goes to the tag before, which is entered on its last digit.
    if (!window_.cursor_left())
        return false;
    cursor_moved();
    go_to_last_digit();
    return true;
}

bool zq_uformat_viewer::edit_cursor_right() {
    if (const std::optional<tag> field = editable_tag(); field && edit_digit_ + 1 < tag_get_digits(*field)) {
        ++edit_digit_;
        return true;
    }
    if (!window_.cursor_right())
        return false;
    cursor_moved();
    return true;
}

bool zq_uformat_viewer::edit_input(key_code key) {
    // Each step needs the one before: a printable key, an editable tag, a readable value, and a
    // character that the digit accepts. If one is missing, nothing is written and the key stays
    // unused.
    const std::optional<tag> field = is_printable_key(key) ? editable_tag() : std::nullopt;
    const std::optional<qword> value = field ? read_tag_value(*field, get_file()) : std::nullopt;
    const auto typed = value ? type_over_digit(*field, *value, digit_in(*field), static_cast<char>(key)) : std::nullopt;
    if (!typed)
        return false;
    // Only what changed is written: under a relocation, the field's other bytes are not the file's own.
    const byte_vector old_bytes = encode_tag_value(*field, *value);
    const byte_vector new_bytes = encode_tag_value(*field, *typed);
    // Turning 0x1234 into 0x1534 writes one byte. Retyping the digit already there writes none,
    // yet the cursor still advances.
    for (std::size_t i = 0; i < new_bytes.size(); ++i) {
        if (new_bytes[i] != old_bytes[i] && write_at_offset(field->offset + i, {&new_bytes[i], 1}) == 0)
            return false;
    }
    edit_advance(*field);
    return true;
}

void zq_uformat_viewer::edit_advance(const tag& edited) {
    // In a 2-digit field, typing on digit 0 leads to digit 1; typing on digit 1 gives 2, which is
    // past the field, so the cursor goes on to the next edit tag.
    if (++edit_digit_ < tag_get_digits(edited))
        return;
    window_.advance_past(edited);
    cursor_moved();
}

bool zq_uformat_viewer::restore_byte() {
    const std::optional<tag> field = editable_tag();
    if (!field)
        return false;
    send_msg(*this, msg_content_changed);
    static_cast<void>(get_file().control(file_command::restore, field->offset, 1)); // the clipboard keeps no originals
    // Stepping back lets repeated presses restore one tag after another. The key counts as used
    // even if there is no tag further left.
    window_.cursor_left();
    cursor_moved();
    return true;
}

bool zq_uformat_viewer::follow_tag() {
    const std::optional<tag> field = window_.cursor_on_screen() ? cursor_tag() : std::nullopt;
    if (!field)
        return false;
    switch (field->kind) {
    // The sub under the cursor gets the first try; the viewer's own follow_link runs only if that
    // returns false.
    case tag_kind::link: return cursor().sub->follow_link(field->target) || follow_link(field->target);
    case tag_kind::flags: show_flags_window(*this, *field); return true;
    case tag_kind::description: show_value_list(*this, *field); return true;
    default: return false;
    }
}

} // namespace zq
