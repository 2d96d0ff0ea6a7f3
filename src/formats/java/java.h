#pragma once
// Java class files: a page of all their structures, and the analysis of their methods.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> java_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
