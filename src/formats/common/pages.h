#pragma once
// How a format builds its group and its header and table pages, and how one page leads to another.
//
//     auto group = make_format_group(area, "xy - some exe", file, parent);
//     log_found_header(file, "XY", offset);
//     group->set_shared_data(read_xy(file, offset));
//     group->create_views(xy_pages);

#include "viewers/format_group.h"
#include "viewers/lines/mask_sub.h"
#include "viewers/tagged/uformat_viewer.h"

namespace zq {

// Still without pages.
template <class Group = zq_format_group>
owned<Group> make_format_group(const bounds& area, std::string_view description, zq_streamfile& file,
                               zq_format_group& parent) {
    return make<Group>(area, format_group_options, description, file, view_factory_list{}, &parent);
}

void log_found_header(const zq_streamfile& file, std::string_view format, file_offset offset);
void log_relocation_layer(const zq_streamfile& file, std::string_view format);
// Tells of damage that the format can live with: a warning in the log, and an error box.
void report_fault(std::string_view text);

// Still without lines. A page with links derives its Viewer from zq_uformat_viewer and overrides follow_link().
template <class Viewer = zq_uformat_viewer>
owned<Viewer> make_page(const bounds& area, std::string_view name, zq_streamfile& file, zq_format_group& group,
                        viewer_capability capabilities = viewer_capability::edit_search) {
    return make<Viewer>(area, name, capabilities, file, &group);
}

// Both answer the producer to add the block's lines to: the first shows them below the title, the second folds them.
zq_mask_sub& add_block(zq_uformat_viewer& page, std::uint64_t uid, std::string_view title);
zq_mask_sub& add_folded_block(zq_uformat_viewer& page, std::uint64_t uid, std::string_view title);

// The view of that name anywhere inside `root`; null when it was not made.
zq_view* find_view(zq_view& root, std::string_view name);

// A page finds its neighbours by name, so that no record holds a view: find_page<zq_aviewer>(group, "pe/image").
template <class View = zq_view> View* find_page(zq_format_group& group, std::string_view name) {
    return dynamic_cast<View*>(find_view(group, name));
}

// Selects the bytes in the window's hex view and switches to it.
void show_in_hex_view(zq_format_group& group, file_offset offset, file_offset size);

} // namespace zq
