#pragma once
// The header and table pages of an NE file.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> ne_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> ne_segments_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> ne_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> ne_entrypoints_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> ne_names_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
