#pragma once
// Header pages as constant tables. Offsets are relative and no byte order is named; both are given when the page is
// built (`zq_mask_sub::add_field_lines`).
//
//     constexpr field_mask_entry file_header[] = {
//         {"name", {repeated(tag_make_edit_char(0x00), 8)}},
//         {"machine", {tag_make_edit_word(0x08), " ", tag_make_desc_word(0x08, machines)}},
//         {"flags", {tag_make_edit_word(0x0a), " ", tag_make_flags(0x0a, word_field, file_flags)}},
//         {"exports", {tag_make_edit_dword(0x0c), " ", table_link(exports_link, "raw")}},
//     };

#include "viewers/lines/tagged_line.h"

#include <initializer_list>

namespace zq {

// A text, a tag, a link, or a run of like fields. Its text is a C string because GCC 12 cannot build a string_view
// inside a constant initializer list.
struct field_piece {
    constexpr field_piece(const char* plain) : field_piece(tag{}, 0, plain) {}
    constexpr field_piece(const tag& single) : field_piece(single, 1, "") {}
    constexpr field_piece(const tag& first, unsigned fields, const char* between)
        : field(first), count(fields), text(between) {}

    tag field;
    unsigned count;   // of fields
    const char* text; // the plain text, the link's text, or what stands between the fields of a run
};

// `count` fields that lie one after another in the file, the first being `first`.
constexpr field_piece repeated(const tag& first, unsigned count, const char* between = "") {
    return {first, count, between};
}

constexpr field_piece table_link(line_locator target, const char* text) {
    return {{.kind = tag_kind::link, .target = target}, 1, text};
}

struct field_mask_entry {
    std::string_view description;
    std::initializer_list<field_piece> fields{};
};

using field_table = std::span<const field_mask_entry>;

// The row's description, padded to the column of the values, and its fields.
[[nodiscard]] tagged_line make_field_line(const field_mask_entry& row, file_offset base, byte_order order);

// Appends the pieces, with `base` added to their offsets and `order` as their byte order.
void add_static_tags(tagged_line& line, std::initializer_list<field_piece> pieces, file_offset base, byte_order order);

} // namespace zq
