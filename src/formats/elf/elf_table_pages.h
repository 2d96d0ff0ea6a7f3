#pragma once
// The pages of a 32-bit ELF file's symbol and relocation tables.

#include "viewers/view_factory.h"

namespace zq {

// Both answer null unless the section is such a table, in a kind of file whose tables they can show.
owned<zq_view> elf_symbol_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                     std::size_t section);
owned<zq_view> elf_relocation_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                         std::size_t section);

} // namespace zq
