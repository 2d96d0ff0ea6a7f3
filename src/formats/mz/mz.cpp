#include "formats/mz/mz.h"

#include "formats/common/detection.h"
#include "formats/common/pages.h"
#include "formats/mz/mz_header.h"
#include "viewers/binary/disasm_viewer.h"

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

class zq_mz : public zq_format_group {
public:
    std::vector<zq_format_loc> format_locations() override {
        return {{"mz", 0, get_shared_data<zq_mz_shared>().image_size()}};
    }
};

owned<zq_view> mz_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    auto page = make_page(area, "mz/header", file, group);
    add_block(*page, 0, "* MZ header at offset 00000000 (paragraph=16 bytes, page=512 bytes)")
        .add_field_lines(header_fields, 0, byte_order::little_endian);
    return page;
}

owned<zq_view> mz_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& header = group.get_shared_data<zq_mz_shared>();
    auto page =
        make<zq_disasm_viewer>(area, "mz/image", viewer_capability::edit_goto_search, file, &group, x86_size::bits16);
    add_block(*page, 0, fmt_string("* MZ image at offset %08x", header.load_module_offset()));
    page->add_code(header.load_module_offset(), header.load_module_size());
    page->complete_init();
    if (const std::optional<viewer_pos> entry = page->number_to_pos(header.entry_offset()))
        page->goto_pos(*entry, save_vstate::no);
    return page;
}

constexpr view_factory mz_pages[] = {mz_header_init, mz_image_init};

} // namespace

owned<zq_view> mz_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    if (!has_signature(file, 0, mz_signature))
        return nullptr;
    auto group = make_format_group<zq_mz>(area, "mz - dos exe", file, parent);
    group->set_shared_data(read_mz_header(file));
    group->create_views(mz_pages);
    return group;
}

} // namespace zq
