#pragma once
// ELF programs, libraries and object files.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> elf_init(const bounds& area, zq_streamfile& file, zq_format_group& parent);

} // namespace zq
