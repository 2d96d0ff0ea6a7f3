#include "ui/widgets/string_field.h"

#include "ui/clipboard.h"
#include "ui/glyphs.h"
#include "ui/group.h"
#include "ui/widgets/history_popup.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int history_popup_height = 8;

} // namespace

void zq_strinputfield::init(const bounds& area, int max_length, history_id history) {
    zq_inputfield::init(area, max_length);
    history_ = history;
}

bool zq_strinputfield::handle_key(key_code key) {
    if (key == key_ins)
        insert_mode_ = !insert_mode_;
    else if (key == key_alt_s)
        selection_mode_ = !selection_mode_;
    else if (edit(key) || move_by_key(key) || use_clipboard(key))
        fresh_ = false;
    else
        return false;
    return true;
}

bool zq_strinputfield::edit(key_code key) {
    if (!is_printable_key(key) && key != key_backspace && key != key_del)
        return false;
    if (fresh_)
        set_text({});
    if (is_printable_key(key)) {
        type(static_cast<char>(key));
        return true;
    }
    line_buffer& line = buffer();
    const int position = key == key_backspace ? line.cursor - 1 : line.cursor;
    if (position < 0 || position >= line.length())
        return fresh_;
    if (key == key_backspace)
        line.drop_selection();
    line.erase(position, 1);
    return true;
}

void zq_strinputfield::type(char ch) {
    line_buffer& line = buffer();
    if (!insert_mode_ && line.cursor < line.length())
        line.text[line.cursor++] = ch;
    else if (line.insert_byte(line.cursor, ch))
        ++line.cursor;
}

bool zq_strinputfield::move_by_key(key_code key) {
    const line_buffer& line = buffer();
    switch (key) {
    case key_left:
    case key_shift_left: move_cursor(line.cursor - 1, key == key_shift_left); return true;
    case key_right:
    case key_shift_right: move_cursor(line.cursor + 1, key == key_shift_right); return true;
    case key_home:
    case key_shift_home: move_cursor(0, key == key_shift_home); return true;
    case key_end:
    case key_shift_end: move_cursor(line.length(), key == key_shift_end); return true;
    case key_up: row_up(row_length()); return true;
    case key_down: row_down(); return true;
    default: return false;
    }
}

void zq_strinputfield::move_cursor(int position, bool shifted) {
    line_buffer& line = buffer();
    position = std::clamp(position, 0, line.length());
    if (shifted != selection_mode_ && position != line.cursor)
        line.select_range(line.cursor, position);
    line.cursor = position;
}

void zq_strinputfield::row_down() {
    line_buffer& line = buffer();
    if (line.cursor + row_length() > line.length())
        choose_from_history();
    else
        line.cursor += row_length();
}

bool zq_strinputfield::use_clipboard(key_code key) {
    switch (key) {
    case key_ctrl_ins:
    case key_alt_c: copy_selection(); return true;
    case key_shift_ins:
    case key_alt_v: paste(); return true;
    case key_shift_del:
    case key_alt_x:
        copy_selection();
        delete_selection();
        return true;
    case key_ctrl_del:
    case key_alt_d: delete_selection(); return true;
    default: return false;
    }
}

void zq_strinputfield::copy_selection() {
    clipboard_copy_data("inputfield", buffer().selection());
}

void zq_strinputfield::delete_selection() {
    line_buffer& line = buffer();
    if (line.selection().empty())
        return;
    line.cursor = line.selection_start;
    line.erase(line.selection_start, line.selection_end - line.selection_start);
}

void zq_strinputfield::paste() {
    line_buffer& line = buffer();
    const std::string pasted = clipboard_paste_data(line.max_length - line.length());
    if (pasted.empty())
        return;
    line.text.insert(line.cursor, pasted);
    line.selection_start = line.cursor;
    line.selection_end = line.cursor + static_cast<int>(pasted.size());
}

void zq_strinputfield::choose_from_history() {
    if (history_size(history_) == 0)
        return;
    const bounds& field = get_bounds();
    const auto popup =
        make<zq_history_popup_dialog>(bounds{field.x, field.y - 1, field.w, history_popup_height}, history_);
    if (popup->run_dialog() == button_cancel)
        return;
    const std::optional<int> entry = popup->selected();
    if (entry && !(owner() && history_entry(history_, *entry).restore_form(*owner())))
        set_text(history_text(history_, *entry));
}

void zq_strinputfield::scroll_to_cursor() {
    const int cursor = buffer().cursor;
    display_offset_ = std::clamp(display_offset_, cursor - visible_cells() + 1, cursor);
}

int zq_strinputfield::cursor_cell() {
    return buffer().cursor - display_offset_;
}

void zq_strinputfield::draw_content() {
    const line_buffer& line = buffer();
    draw_cells(-display_offset_, line.text, field_color());
    draw_cells(line.selection_start - display_offset_, line.selection(), get_color(generic_role::input_selected));
    if (history_size(history_) > 0)
        draw_mark(width() - 1, height() - 1, glyph::down_arrow);
    else if (line.length() - display_offset_ > visible_cells())
        draw_mark(width() - 1, height() - 1, '>');
}

} // namespace zq
