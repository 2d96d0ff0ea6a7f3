#include "formats/ne/ne.h"

#include "formats/common/image_page.h"
#include "formats/common/pages.h"
#include "formats/common/parsing.h"
#include "formats/common/relocating_viewer.h"
#include "formats/ne/ne_analyser.h"
#include "formats/ne/ne_pages.h"
#include "formats/ne/ne_relocations.h"

namespace zq {
namespace {

owned<zq_view> ne_image_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& ne = group.get_shared_data<zq_ne_shared>();
    return make_image_page<NEAnalyser, zq_relocating_aviewer>(area, "ne", ne, file, group);
}

constexpr view_factory ne_pages[] = {
    ne_header_init, ne_segments_init, ne_imports_init, ne_entrypoints_init, ne_names_init, ne_image_init,
};

void lay_relocations(zq_format_group& group, zq_ne_shared& ne) {
    zq_streamfile& file = group.get_file();
    if (auto layer = ne_read_relocations(file, ne)) {
        group.lay_over_file(std::move(layer));
        log_relocation_layer(file, "NE");
    } else {
        report_fault(fmt_string("%s: NE relocations seem to be corrupted.", file.get_filename()));
    }
}

} // namespace

owned<zq_view> ne_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    const file_offset offset = find_new_header_offset(file);
    if (!has_signature(file, offset, "NE"))
        return nullptr;
    auto group = make_format_group(area, "ne - win16,os2 new exe", file, parent);
    log_found_header(file, "NE", offset);
    zq_ne_shared& ne = group->set_shared_data(read_ne(file, offset));
    if (ne_has_relocations(ne))
        lay_relocations(*group, ne);
    group->create_views(ne_pages);
    return group;
}

} // namespace zq
