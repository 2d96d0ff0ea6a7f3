#pragma once
// The pages of an ELF file's header, section headers and program headers.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> elf_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> elf_section_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> elf_program_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

} // namespace zq
