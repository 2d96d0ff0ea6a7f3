#include "formats/coff/coff_shared.h"

#include "formats/common/parsing.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset stub_size = 2048;
constexpr std::uint16_t max_optional_header_size = 28;

// COFF has no magic; a known machine and a short optional header stand in for one.
constexpr std::uint16_t known_machines[] = {0x14c, 0x14d, 0x14e, 0x160, 0x162, 0x166, 0x168, 0x184, 0x1a2,
                                            0x1a6, 0x1c0, 0x1f0, 0x200, 0x266, 0x268, 0x284, 0x366, 0x466};

bool is_coff_header(zq_streamfile& file, file_offset offset) {
    const coff_file_header header = read_coff_file_header(file, offset);
    return file.get_size() >= offset + coff_file_header_size &&
           std::ranges::count(known_machines, static_cast<std::uint16_t>(header.machine)) > 0 &&
           header.optional_header_size <= max_optional_header_size;
}

// Where PE has a section's virtual size, the older linkers (DJGPP's too) repeat its address. Taken for a size, that
// would make each section cover the ones behind it.
std::vector<coff_section_header> without_false_sizes(std::vector<coff_section_header> sections) {
    for (coff_section_header& section : sections) {
        if (section.virtual_size == section.virtual_address)
            section.virtual_size = section.raw_size;
    }
    return sections;
}

} // namespace

std::optional<file_offset> find_coff_header(zq_streamfile& file) {
    const file_offset offset = has_signature(file, 0, mz_signature) ? stub_size : 0;
    return is_coff_header(file, offset) ? std::optional(offset) : std::nullopt;
}

zq_coff_shared read_coff(zq_streamfile& file, file_offset header_offset) {
    zq_coff_shared coff{.header_offset = header_offset, .header = read_coff_file_header(file, header_offset)};
    if (coff.header.optional_header_size >= sizeof(coff_standard_magic))
        coff.optional_header = read_coff_standard_fields(file, coff.optional_header_offset());
    coff.section_headers = read_coff_section_headers(file, coff.section_table_offset(), coff.header.section_count);
    coff.sections = map_coff_sections(without_false_sizes(coff.section_headers), coff.address_of(0), header_offset);
    return coff;
}

} // namespace zq
