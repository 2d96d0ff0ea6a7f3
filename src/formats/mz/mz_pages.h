#pragma once
// The header page of a DOS program.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> mz_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
