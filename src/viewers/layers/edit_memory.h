#pragma once
// What edits take in memory while the modifier holds them.

#include "core/out_of_memory.h"
#include "viewers/layers/modifier.h"

namespace zq {

// The most pages that edits of `bytes` touch.
[[nodiscard]] constexpr file_offset pages_touched(file_offset bytes) {
    constexpr file_offset straddled_pages = 2;
    return bytes / default_mod_page_size + straddled_pages;
}

// At most: the pages that the bytes touch, each with a bit for each of its bytes and its entry in the page index.
[[nodiscard]] constexpr file_offset memory_for_edits(file_offset bytes) {
    constexpr file_offset page_size = default_mod_page_size;
    constexpr file_offset index_entry = 128;
    return pages_touched(bytes) * (page_size + page_size / bits_per_byte + index_entry);
}

// Throws memory_short unless the edits of a step of `bytes` would fit, leaving room to save the file afterwards with
// them: saving keeps a copy of what each page overwrites.
inline void ensure_memory_for_edits(zq_streamfile& file, file_offset bytes) {
    ensure_memory_for(memory_for_edits(bytes) + pages_touched(bytes) * default_mod_page_size + file.memory_to_save());
}

} // namespace zq
