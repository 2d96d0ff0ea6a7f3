/*
 * Recognises a PE file by its signature, reads its tables once and offers them to the pages as
 * shared data of a new group.
 */
#include "formats/pe/pe.h"

#include "formats/common/pages.h"
#include "formats/common/parsing.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"

namespace zq {
namespace {

constexpr view_factory pe_pages[] = {
    pe_header_init,    pe_exports_init, pe_imports_init, pe_delay_imports_init,
    pe_resources_init, pe_il_init,      pe_image_init,
};

} // namespace

owned<zq_view> pe_init(const bounds& area, zq_streamfile& file, zq_format_group& parent) {
    const file_offset header_offset = find_new_header_offset(file, pe_signature);
    // Checked before the group is made, so a file of another format leaves nothing behind.
    if (!has_signature(file, header_offset, pe_signature))
        return nullptr;
    auto group = make_format_group(area, "pe - win32 portable exe", file, parent);
    log_found_header(file, "PE", header_offset);
    // Must come before create_views: the page functions fetch a zq_pe_shared from the group as
    // they start.
    group->set_shared_data(read_pe(file, header_offset));
    group->create_views(pe_pages);
    return group;
}

} // namespace zq
