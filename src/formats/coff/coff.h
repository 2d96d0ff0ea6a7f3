#pragma once
// COFF object files and images, also behind the stub that DJGPP puts in front of them.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> coff_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
