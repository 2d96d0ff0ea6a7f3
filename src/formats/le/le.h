#pragma once
// "Linear executables": the virtual device drivers of Windows, and programs for OS/2 and DOS extenders.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> le_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
