#pragma once
// The page "java/headers": every structure of a class file, in nested folds.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> java_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
