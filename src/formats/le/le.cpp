/*
 * Recognises a linear executable by the "LE" signature at its new header, parses it into a record
 * that the format group keeps, and opens the pages on that group.
 */
#include "formats/le/le.h"

#include "formats/common/pages.h"
#include "formats/common/parsing.h"
#include "formats/le/le_image.h"
#include "formats/le/le_pages.h"
#include "formats/le/le_shared.h"

namespace zq {
namespace {

constexpr view_factory le_pages[] = {
    le_header_init, le_vxd_init, le_page_map_init, le_objects_init, le_entrypoints_init, le_image_init,
};

} // namespace

owned<zq_view> le_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    const file_offset offset = find_new_header_offset(file);
    if (!has_signature(file, offset, "LE"))
        return nullptr;
    auto group = make_format_group(area, "le - win,os2 linear exe", file, parent);
    log_found_header(file, "LE", offset);
    if (group->set_shared_data(read_le(file, offset)).fixups_are_sound)
        log_relocation_layer(file, "LE");
    else
        report_fault(fmt_string("%s: LE: invalid and/or unsupported relocations found.", file.get_filename()));
    // Comes after set_shared_data, so that the record is in the group by the time the pages are
    // made.
    group->create_views(le_pages);
    return group;
}

} // namespace zq
