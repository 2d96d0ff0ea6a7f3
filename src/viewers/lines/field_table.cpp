#include "viewers/lines/field_table.h"

namespace zq {
namespace {

constexpr std::size_t value_column = 50;

tag statictag_to_tag(tag field, file_offset base, byte_order order) {
    field.offset += base;
    if (field.kind != tag_kind::edit_time)
        field.order = order;
    return field;
}

void add_run(tagged_line& line, const field_piece& run, file_offset base, byte_order order) {
    for (file_offset i = 0; i < run.count; ++i) {
        if (i > 0)
            line << run.text;
        line << statictag_to_tag(run.field, base + i * run.field.size, order);
    }
}

} // namespace

tagged_line make_field_line(const field_mask_entry& row, file_offset base, byte_order order) {
    tagged_line line(row.description);
    add_static_tags(line.pad_to(value_column), row.fields, base, order);
    return line;
}

void add_static_tags(tagged_line& line, std::initializer_list<field_piece> pieces, file_offset base, byte_order order) {
    for (const field_piece& piece : pieces) {
        if (piece.count == 0)
            line << piece.text;
        else if (piece.field.kind == tag_kind::link)
            line << tag_make_sel(piece.field.target, piece.text);
        else
            add_run(line, piece, base, order);
    }
}

} // namespace zq
