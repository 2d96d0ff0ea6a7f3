#include "formats/coff/coff.h"

#include "formats/coff/coff_analyser.h"
#include "formats/coff/coff_fields.h"
#include "formats/common/image_page.h"
#include "formats/common/pages.h"

namespace zq {
namespace {

constexpr text_table_row optional_magics[] = {{0x107, "ROM image"}, {coff_standard_magic, "COFF"}};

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
    for (std::size_t i = 0; i < coff.sections.size(); ++i) {
        const std::string title = fmt_string("section %d: %s", i, coff.sections[i].name);
        add_coff_section_header(add_folded_block(*page, i, title), coff.section_table_offset(), i);
    }
    return page;
}

owned<zq_view> coff_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& coff = group.get_shared_data<zq_coff_shared>();
    if (!coff.is_image())
        return nullptr;
    auto page = make<image_page>(area, "coff", file, group);
    auto analyser = make<CoffAnalyser>(coff, file);
    const listing_range range = analyser->image_range();
    const image_address entry = analyser->entry();
    page->show(std::move(analyser), range, entry);
    return page;
}

constexpr view_factory coff_pages[] = {coff_header_init, coff_image_init};

} // namespace

owned<zq_view> coff_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    const std::optional<file_offset> header_offset = find_coff_header(file);
    if (!header_offset)
        return nullptr;
    auto group = make_format_group(area, "coff - unix common obj file", file, parent);
    log_found_header(file, "COFF", *header_offset);
    group->set_shared_data(read_coff(file, *header_offset));
    group->create_views(coff_pages);
    return group;
}

} // namespace zq
