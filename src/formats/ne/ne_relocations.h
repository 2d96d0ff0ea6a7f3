#pragma once
// The layer that shows an NE file with its fixups applied, so that far calls lead to other segments and to imports.

#include "formats/common/fixup_file.h"
#include "formats/ne/ne_shared.h"

namespace zq {

enum class ne_source_type : std::uint8_t {
    low_byte = 0,
    segment = 2,
    pointer_1616 = 3,
    offset16 = 5,
    pointer_1632 = 11,
    offset32 = 13,
};

struct zq_ne_reloc_entry {
    ne_source_type type;
    Address target;
};

class zq_ne_reloc_file : public zq_fixup_file<zq_ne_reloc_entry> {
protected:
    void patch_window(const zq_ne_reloc_entry& reloc, reloc_window& window) override;
    bool keeps_data_at_sites() const override { return true; }
};

bool ne_has_relocations(const zq_ne_shared& ne);

// Gives the layer over `file`, and adds the imports and their segment to the record. Null, and no change, when the
// relocations are corrupted.
owned<zq_ne_reloc_file> ne_read_relocations(zq_streamfile& file, zq_ne_shared& ne);

} // namespace zq
