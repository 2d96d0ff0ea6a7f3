#pragma once
// Tags: the parts of a line that are not plain text. A tag marks an editable field of the file, a link, a colour
// change, a value explained by a table, or the boundary between two groups of fields.

#include "core/byte_order.h"
#include "core/bytes.h"
#include "core/color.h"
#include "core/strings.h"
#include "viewers/lines/viewer_pos.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zq {

// A description table pairs a field's values with texts, a flags table its bit numbers. Tags only borrow their tables,
// so these are constants. A flags table may begin with its title, under this key.
inline constexpr std::uint32_t flags_title = 0xff;

enum class tag_kind : std::uint8_t {
    link,
    flags,
    description,
    edit_integer,
    edit_time,
    edit_char,
    edit_bit,
    separator,
    group_separator,
    color,
};

// The cursor stands only on edit tags, which can be typed over, and on sel tags, which Enter acts on.
enum class tag_class : std::uint8_t { none, edit, sel };

struct tag {
    tag_kind kind = tag_kind::group_separator;
    std::uint8_t size = 0; // of the field in the file
    byte_order order = byte_order::little_endian;
    std::uint8_t bit = 0;              // edit_bit: 0 to 7
    char glyph = ' ';                  // separator
    std::optional<color_pair> color{}; // color: nothing goes back to the line's own colour
    file_offset offset = 0;
    text_table table{};    // flags, description
    line_locator target{}; // link
};

// A link together with the text that it shows.
struct link_tag {
    line_locator target;
    std::string_view text;
};

constexpr tag tag_make_edit_integer(file_offset offset, std::uint8_t size, byte_order order) {
    return {.kind = tag_kind::edit_integer, .size = size, .order = order, .offset = offset};
}
constexpr tag tag_make_edit_byte(file_offset offset) {
    return tag_make_edit_integer(offset, byte_field, byte_order::little_endian);
}
constexpr tag tag_make_edit_word(file_offset offset, byte_order order = byte_order::little_endian) {
    return tag_make_edit_integer(offset, word_field, order);
}
constexpr tag tag_make_edit_dword(file_offset offset, byte_order order = byte_order::little_endian) {
    return tag_make_edit_integer(offset, dword_field, order);
}
constexpr tag tag_make_edit_qword(file_offset offset, byte_order order = byte_order::little_endian) {
    return tag_make_edit_integer(offset, qword_field, order);
}

// 32-bit seconds since 1970, always little-endian.
constexpr tag tag_make_edit_time(file_offset offset) {
    return {.kind = tag_kind::edit_time, .size = dword_field, .offset = offset};
}
constexpr tag tag_make_edit_char(file_offset offset) {
    return {.kind = tag_kind::edit_char, .size = byte_field, .offset = offset};
}

// Bit 0 is the lowest of the byte at `offset`; numbers above 7 reach into the bytes that follow.
constexpr tag tag_make_edit_bit(file_offset offset, unsigned bit) {
    return {.kind = tag_kind::edit_bit,
            .size = byte_field,
            .bit = static_cast<std::uint8_t>(bit % bits_per_byte),
            .offset = offset + bit / bits_per_byte};
}

// Shows the table's text for the field's value.
constexpr tag tag_make_desc(file_offset offset, std::uint8_t size, text_table table,
                            byte_order order = byte_order::little_endian) {
    return {.kind = tag_kind::description, .size = size, .order = order, .offset = offset, .table = table};
}
constexpr tag tag_make_desc_byte(file_offset offset, text_table table) {
    return tag_make_desc(offset, byte_field, table);
}
constexpr tag tag_make_desc_word(file_offset offset, text_table table, byte_order order = byte_order::little_endian) {
    return tag_make_desc(offset, word_field, table, order);
}
constexpr tag tag_make_desc_dword(file_offset offset, text_table table, byte_order order = byte_order::little_endian) {
    return tag_make_desc(offset, dword_field, table, order);
}

// Shows "details" and opens the list of the field's bits. The table numbers the bits of the field's value, so the
// size and the byte order decide which byte holds each.
constexpr tag tag_make_flags(file_offset offset, std::uint8_t size, text_table table,
                             byte_order order = byte_order::little_endian) {
    return {.kind = tag_kind::flags, .size = size, .order = order, .offset = offset, .table = table};
}

// A character that is highlighted with the byte at `offset`, so that a selection looks continuous.
constexpr tag tag_make_sel_separator(file_offset offset, char glyph) {
    return {.kind = tag_kind::separator, .glyph = glyph, .offset = offset};
}
constexpr tag tag_make_group() {
    return {.kind = tag_kind::group_separator};
}
constexpr tag tag_make_color(color_pair color) {
    return {.kind = tag_kind::color, .color = color};
}
constexpr tag tag_make_default_color() {
    return {.kind = tag_kind::color};
}
constexpr link_tag tag_make_sel(line_locator target, std::string_view text) {
    return {target, text};
}

constexpr tag_class tag_get_class(const tag& field) {
    switch (field.kind) {
    case tag_kind::link:
    case tag_kind::flags:
    case tag_kind::description: return tag_class::sel;
    case tag_kind::edit_integer:
    case tag_kind::edit_time:
    case tag_kind::edit_char:
    case tag_kind::edit_bit: return tag_class::edit;
    default: return tag_class::none;
    }
}

constexpr bool tag_is_selectable(const tag& field) {
    return tag_get_class(field) != tag_class::none;
}

} // namespace zq
