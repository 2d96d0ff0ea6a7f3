#pragma once
// The headers that COFF files and PE images have in common.

#include "core/streams/streamfile.h"
#include "formats/common/section_map.h"

namespace zq {

inline constexpr std::size_t coff_file_header_size = 20;
inline constexpr std::size_t coff_section_header_size = 40;
inline constexpr std::size_t coff_section_name_size = 8;

// The machines that get a treatment of their own. A header may hold any other number.
enum class coff_machine : std::uint16_t {
    intel386 = 0x14c,
    intel486 = 0x14d,
    intel586 = 0x14e,
    r3000 = 0x162,
    r4000 = 0x166,
    r10000 = 0x168,
    alpha = 0x184,
    power_pc = 0x1f0,
    ia64 = 0x200,
};

constexpr bool is_x86(coff_machine machine) {
    return machine >= coff_machine::intel386 && machine <= coff_machine::intel586;
}

// Of an image with 32-bit addresses.
constexpr address_kind address_kind_of(coff_machine machine) {
    return is_x86(machine) ? address_kind::x86_flat32 : address_kind::flat32;
}

struct coff_file_header {
    coff_machine machine{};
    std::uint16_t section_count = 0;
    std::uint16_t optional_header_size = 0;
    bool is_library = false;
};

// The start of the optional header.
struct coff_standard_fields {
    std::uint16_t magic = 0;
    std::uint32_t entry_point = 0;
};

struct coff_section_header {
    std::string name;
    std::uint32_t virtual_size = 0;
    std::uint32_t virtual_address = 0;
    std::uint32_t raw_size = 0;
    std::uint32_t raw_offset = 0;
    std::uint32_t characteristics = 0;
};

// What the file lacks of these two reads as zeros.
coff_file_header read_coff_file_header(zq_streamfile& file, file_offset offset);
coff_standard_fields read_coff_standard_fields(zq_streamfile& file, file_offset offset);

// As many of them as the file holds.
std::vector<coff_section_header> read_coff_section_headers(zq_streamfile& file, file_offset offset,
                                                           std::uint16_t count);

// One section for each header, in their order. Addresses count from `image_base` and file offsets from `file_base`.
section_map map_coff_sections(std::span<const coff_section_header> headers, Address image_base, file_offset file_base);

} // namespace zq
