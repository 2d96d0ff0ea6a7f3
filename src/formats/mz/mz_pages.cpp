#include "formats/mz/mz_pages.h"

#include "formats/common/pages.h"

namespace zq {
namespace {

constexpr unsigned reserved_bytes_per_line = 8;

constexpr field_mask_entry header_fields[] = {
    {"magic", {tag_make_edit_word(0x00)}},
    {"bytes on last page of file", {tag_make_edit_word(0x02)}},
    {"pages in file", {tag_make_edit_word(0x04)}},
    {"number of relocations", {tag_make_edit_word(0x06)}},
    {"size of header in paragraphs", {tag_make_edit_word(0x08)}},
    {"minimum extra paragraphs needed", {tag_make_edit_word(0x0a)}},
    {"maximum extra paragraphs needed", {tag_make_edit_word(0x0c)}},
    {"initial SS value", {tag_make_edit_word(0x0e)}},
    {"initial SP value", {tag_make_edit_word(0x10)}},
    {"checksum", {tag_make_edit_word(0x12)}},
    {"initial IP value", {tag_make_edit_word(0x14)}},
    {"initial CS value", {tag_make_edit_word(0x16)}},
    {"offset of relocation table", {tag_make_edit_word(0x18)}},
    {"overlay number", {tag_make_edit_word(0x1a)}},
    {"reserved", {repeated(tag_make_edit_byte(0x1c), reserved_bytes_per_line, " ")}},
    {"reserved", {repeated(tag_make_edit_byte(0x24), reserved_bytes_per_line, " ")}},
    {"reserved", {repeated(tag_make_edit_byte(0x2c), reserved_bytes_per_line, " ")}},
    {"reserved", {repeated(tag_make_edit_byte(0x34), reserved_bytes_per_line, " ")}},
    {"file offset of new executable header", {tag_make_edit_dword(0x3c)}},
};

} // namespace

owned<zq_view> mz_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    auto page = make_page(area, "mz/header", file, group);
    add_block(*page, 0, "* MZ header at offset 00000000 (paragraph=16 bytes, page=512 bytes)")
        .add_field_lines(header_fields, 0, byte_order::little_endian);
    return page;
}

} // namespace zq
