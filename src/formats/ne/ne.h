#pragma once
// 16-bit "new executables": the programs, libraries and fonts of Windows 3.x and OS/2 1.x.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> ne_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
