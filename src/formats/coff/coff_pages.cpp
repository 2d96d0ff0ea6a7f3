/*
 * Builds the header page of a COFF file from the record that the group shares, so no header is
 * parsed again here. One open block holds the file header and, where the record has one, the
 * optional header; below it each section header gets a folded block.
 */
#include "formats/coff/coff_pages.h"

#include "formats/coff/coff_fields.h"
#include "formats/coff/coff_shared.h"
#include "formats/common/pages.h"

namespace zq {
namespace {

constexpr text_table_row optional_magics[] = {{0x107, "ROM image"}, {coff_standard_magic, "COFF"}};

} // namespace

owned<zq_view> coff_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& coff = group.get_shared_data<zq_coff_shared>();
    auto page = make_page(area, "coff/header", file, group, viewer_capability::edit);
    zq_mask_sub& lines = add_block(*page, 0, fmt_string("* COFF header at offset %08x", coff.header_offset));
    lines.add_line("--- COFF header ---");
    add_coff_file_header(lines, coff.header_offset);
    if (coff.optional_header) {
        lines.add_line("--- optional header ---");
        add_coff_optional_header(lines, coff.optional_header_offset(), optional_magics, coff.is_image());
    }
    // Counts the headers that were read, not the count in the file header, so a table that the
    // file cuts short yields no blocks for absent entries.
    for (std::size_t i = 0; i < coff.section_headers.size(); ++i) {
        const std::string title = fmt_string("section %d: %s", i, coff.section_headers[i].name);
        add_coff_section_header(add_folded_block(*page, i, title), coff.section_table_offset(), i);
    }
    return page;
}

} // namespace zq
