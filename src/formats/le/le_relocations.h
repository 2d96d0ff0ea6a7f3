#pragma once
// The layer that shows the image of an LE file with its internal fixups applied.

#include "formats/common/fixup_file.h"

namespace zq {

struct zq_le_shared;

enum class le_source_type : std::uint8_t {
    byte = 0,
    selector = 2,
    pointer_1616 = 3,
    offset16 = 5,
    pointer_1632 = 6,
    offset32 = 7,
    relative32 = 8,
};

struct zq_le_reloc_entry {
    le_source_type type;
    std::uint16_t object; // the target's, from 0; it stands in for a selector
    std::uint32_t source; // linear addresses
    std::uint32_t target;
};

class zq_le_reloc_file : public zq_fixup_file<zq_le_reloc_entry> {
protected:
    void patch_window(const zq_le_reloc_entry& reloc, reloc_window& window) override;
};

// Fills the layer from the LE file. False when a page has a record that is invalid or not supported: the records
// before it, and those of the other pages, are in the layer all the same.
bool le_read_fixups(zq_streamfile& file, const zq_le_shared& le, zq_le_reloc_file& layer);

} // namespace zq
