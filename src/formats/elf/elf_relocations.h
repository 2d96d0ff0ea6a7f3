#pragma once
// The layer that shows an i386 object file as if it were linked at its made-up addresses, so that calls and pointers
// lead to their targets.

#include "formats/common/fixup_file.h"
#include "formats/elf/elf_shared.h"

namespace zq {

// Holds whatever the file says, also values that have no name here.
enum class elf_relocation_type : std::uint8_t { absolute32 = 1, relative32 = 2 };

struct zq_elf32_reloc_entry {
    std::uint32_t value; // what a linker would put at the site
};

class zq_elf32_reloc_file : public zq_fixup_file<zq_elf32_reloc_entry> {
protected:
    void patch_window(const zq_elf32_reloc_entry& reloc, reloc_window& window) override;
};

// Gives the layer over `file`; null unless it is an i386 object file with an image. A site stays as it is on disk when
// its relocation is of another type or its symbol has no address.
owned<zq_elf32_reloc_file> elf_read_relocations(zq_streamfile& file, const zq_elf_shared& elf);

} // namespace zq
