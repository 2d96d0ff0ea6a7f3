#include "ui/widgets/hex_field.h"

#include "core/bytes.h"
#include "core/numbers.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int cells_per_byte = 3;
constexpr int low_nibble_mask = 0x0f;

} // namespace

bool zq_hexinputfield::handle_key(key_code key) {
    line_buffer& line = buffer();
    const int bytes_per_row = std::max(1, row_length() / cells_per_byte);
    // An attached field may have moved the cursor.
    jump_to(line.cursor, on_low_nibble_);
    switch (key) {
    case key_left: step_left(); return true;
    case key_right: jump_to(line.cursor + (on_low_nibble_ ? 1 : 0), !on_low_nibble_); return true;
    case key_up: row_up(bytes_per_row); return true;
    case key_down: jump_to(line.cursor + bytes_per_row, on_low_nibble_); return true;
    case key_home: jump_to(0); return true;
    case key_end: jump_to(line.length()); return true;
    case key_ins: insert_mode_ = !insert_mode_; return true;
    case key_backspace: return delete_backwards();
    case key_del: return delete_byte(line.cursor);
    default: break;
    }
    if (!is_printable_key(key))
        return false;
    if (const std::size_t digit = lower_hex_digits.find(static_cast<char>(key)); digit != std::string_view::npos)
        enter_nibble(static_cast<int>(digit));
    return true;
}

void zq_hexinputfield::jump_to(int position, bool low_nibble) {
    line_buffer& line = buffer();
    line.cursor = std::min(position, line.length());
    on_low_nibble_ = low_nibble && line.cursor < line.length();
}

void zq_hexinputfield::step_left() {
    if (on_low_nibble_)
        on_low_nibble_ = false;
    else if (buffer().cursor > 0)
        jump_to(buffer().cursor - 1, true);
}

void zq_hexinputfield::enter_nibble(int nibble) {
    line_buffer& line = buffer();
    const bool starts_new_byte = !on_low_nibble_ && (insert_mode_ || line.cursor == line.length());
    if (starts_new_byte && !line.insert_byte(line.cursor, 0))
        return;
    char& byte = line.text[line.cursor];
    if (on_low_nibble_) {
        byte = static_cast<char>((byte & ~low_nibble_mask) | nibble);
        jump_to(line.cursor + 1);
    } else {
        byte = static_cast<char>(nibble << bits_per_hex_digit | (byte & low_nibble_mask));
        on_low_nibble_ = true;
    }
}

bool zq_hexinputfield::delete_byte(int position) {
    if (position < 0 || position >= buffer().length())
        return false;
    buffer().erase(position, 1);
    return true;
}

bool zq_hexinputfield::delete_backwards() {
    if (text().empty())
        return false;
    delete_byte(on_low_nibble_ ? buffer().cursor : buffer().cursor - 1);
    on_low_nibble_ = false;
    return true;
}

void zq_hexinputfield::scroll_to_cursor() {
    jump_to(buffer().cursor, on_low_nibble_);
    const int cursor = buffer().cursor;
    const int bytes_before_cursor = std::max(0, visible_cells() - 1 - (on_low_nibble_ ? 1 : 0)) / cells_per_byte;
    display_offset_ = std::clamp(display_offset_, cursor - bytes_before_cursor, cursor);
}

int zq_hexinputfield::cursor_cell() {
    return (buffer().cursor - display_offset_) * cells_per_byte + (on_low_nibble_ ? 1 : 0);
}

void zq_hexinputfield::draw_content() {
    std::string digits;
    for (const std::uint8_t byte : bytes_of(text()).subspan(display_offset_)) {
        write_hex2(digits, byte);
        digits += ' ';
    }
    draw_cells(0, digits, field_color());
    if (std::ssize(digits) - 1 > visible_cells())
        draw_mark(width() - 1, height() - 1, '>');
}

} // namespace zq
