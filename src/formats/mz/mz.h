#pragma once
// DOS programs, and the stubs in front of newer ones: a header page and the load module as raw 16-bit code.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> mz_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
