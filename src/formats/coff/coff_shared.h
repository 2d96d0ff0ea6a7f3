#pragma once
// Finding a COFF file's header, and the file as a plain record.

#include "formats/coff/coff_records.h"

#include <optional>

namespace zq {

inline constexpr std::uint16_t coff_standard_magic = 0x10b;

struct zq_coff_shared {
    file_offset header_offset = 0; // the sections' file offsets count from here
    coff_file_header header;
    std::optional<coff_standard_fields> optional_header;
    std::vector<coff_section_header> section_headers;
    section_map sections;

    bool is_image() const { return optional_header && optional_header->magic == coff_standard_magic; }
    file_offset optional_header_offset() const { return header_offset + coff_file_header_size; }
    file_offset section_table_offset() const { return optional_header_offset() + header.optional_header_size; }
    Address address_of(std::uint32_t value) const { return {address_kind_of(header.machine), value}; }
};

std::optional<file_offset> find_coff_header(zq_streamfile& file);

// Gives as much as the file holds.
zq_coff_shared read_coff(zq_streamfile& file, file_offset header_offset);

} // namespace zq
