#pragma once
// The header and table pages of an LE file.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> le_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
// Null unless the file is a VxD.
owned<zq_view> le_vxd_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> le_page_map_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> le_objects_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> le_entrypoints_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
