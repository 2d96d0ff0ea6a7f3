#include "formats/coff/coff.h"

#include "formats/coff/coff_analyser.h"
#include "formats/coff/coff_pages.h"
#include "formats/common/image_page.h"
#include "formats/common/pages.h"

namespace zq {
namespace {

owned<zq_view> coff_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& coff = group.get_shared_data<zq_coff_shared>();
    return coff.is_image() ? make_image_page<CoffAnalyser>(area, "coff", coff, file, group) : nullptr;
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
