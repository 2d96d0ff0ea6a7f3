#include "formats/mz/mz.h"

#include "formats/common/pages.h"
#include "formats/common/parsing.h"
#include "formats/mz/mz_pages.h"
#include "formats/mz/mz_shared.h"
#include "viewers/binary/disasm_viewer.h"

namespace zq {
namespace {

class zq_mz : public zq_format_group {
public:
    std::vector<zq_format_loc> format_locations() override {
        return {{"mz", 0, get_shared_data<zq_mz_shared>().image_size()}};
    }
};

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
    group->set_shared_data(read_mz(file));
    group->create_views(mz_pages);
    return group;
}

} // namespace zq
