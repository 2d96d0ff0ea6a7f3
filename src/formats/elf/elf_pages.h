#pragma once
// The header and table pages of an ELF file.

#include "viewers/view_factory.h"

namespace zq {

owned<zq_view> elf_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> elf_section_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group);
owned<zq_view> elf_program_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group);

// Both answer null unless the section is such a table, in a kind of file whose tables they can show.
owned<zq_view> elf_symbol_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                     std::size_t section);
owned<zq_view> elf_relocation_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                         std::size_t section);

} // namespace zq
