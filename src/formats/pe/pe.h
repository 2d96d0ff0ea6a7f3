#pragma once
// Windows programs and libraries, PE and PE32+, also those that hold .NET code.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> pe_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
