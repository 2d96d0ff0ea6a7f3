/*
 * Builds the page for the COM+ header of a .NET image at the position recorded in the group's
 * shared data, and gives no page when the image has none.
 */
#include "formats/common/pages.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"

namespace zq {
namespace {

// The numbers are byte offsets from the start of the header: with a header at 0x2008, the metadata
// rva is shown from 0x2010.
constexpr field_mask_entry runtime_header[] = {
    {"size", {tag_make_edit_dword(0x00)}},          {"major version", {tag_make_edit_word(0x04)}},
    {"minor version", {tag_make_edit_word(0x06)}},  {"metadata rva", {tag_make_edit_dword(0x08)}},
    {"metadata size", {tag_make_edit_dword(0x0c)}}, {"attributes", {tag_make_edit_dword(0x10)}},
};

} // namespace

owned<zq_view> pe_il_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const std::optional<zq_pe_il>& il = group.get_shared_data<zq_pe_shared>().il;
    if (!il)
        return nullptr;
    auto page = make_page(area, "pe/il", file, group);
    add_block(*page, 0, fmt_string("* COM+ directory at offset %08x", il->header_offset))
        .add_field_lines(runtime_header, il->header_offset, byte_order::little_endian);
    return page;
}

} // namespace zq
