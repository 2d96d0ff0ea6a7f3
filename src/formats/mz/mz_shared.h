#pragma once
// The header of a DOS program, as far as it says where the program lies in the file.

#include "core/streams/streamfile.h"

namespace zq {

struct zq_mz_shared {
    std::uint16_t last_page_bytes = 0; // 0 stands for a full page
    std::uint16_t page_count = 0;
    std::uint16_t header_paragraphs = 0;
    std::uint16_t initial_ip = 0;
    std::uint16_t initial_cs = 0;

    // Of the header and the load module together.
    file_offset image_size() const;
    file_offset load_module_offset() const;
    file_offset load_module_size() const;
    file_offset entry_offset() const;
};

zq_mz_shared read_mz(zq_streamfile& file);

} // namespace zq
