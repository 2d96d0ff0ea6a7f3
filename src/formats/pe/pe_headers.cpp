/*
 * Reads the headers of a PE image and builds two section maps from them, one by loaded address and
 * one from rvas to file offsets. The magic decides between the PE32 and PE32+ layouts, so it is
 * read before the fields that depend on it. Lookups by rva and by section name then work on the
 * finished pe_headers alone.
 */
#include "formats/pe/pe_headers.h"

#include "core/streams/byte_reader.h"
#include "formats/common/parsing.h"

namespace zq {
namespace {

// Offsets in the optional header.
struct optional_header_layout {
    file_offset image_base;
    file_offset directories;
};
constexpr optional_header_layout pe32_layout{28, 96};
constexpr optional_header_layout pe32_plus_layout{24, 112};

// 16 entries of 8 bytes make 128, so the header is read up to byte 224 in PE32 and 240 in PE32+.
constexpr std::size_t directory_table_size = pe_directory_count * pe_data_directory_size;

const optional_header_layout& layout_of(const pe_headers& headers) {
    return headers.is_pe32_plus() ? pe32_plus_layout : pe32_layout;
}

void read_nt_fields(zq_streamfile& file, pe_headers& headers) {
    const optional_header_layout& layout = layout_of(headers);
    const byte_vector bytes =
        read_padded_header(file, headers.optional_header_offset(), layout.directories + directory_table_size);
    byte_reader in(bytes, byte_order::little_endian, layout.directories);
    // The image base is 4 bytes at 28 in PE32, but 8 bytes at 24 in PE32+.
    headers.image_base = in.at(layout.image_base).integer(headers.pointer_size());
    // Braced initialisers are evaluated from left to right, so the first dword goes to rva and the
    // second to size; function arguments would not guarantee that order.
    for (pe_data_directory& directory : headers.directories)
        directory = {.rva = in.u32(), .size = in.u32()};
}

// Both sizes are the raw size, so a part that exists only in memory stays unmapped. With start
// 0x1000, raw size 0x200 and raw offset 0x400, rva 0x1010 maps to 0x410 and rva 0x1200 to nothing.
section_map map_file_data(std::span<const coff_section_header> headers) {
    section_map data;
    for (const coff_section_header& header : headers) {
        data.add({.name = header.name,
                  .start = AddressFlat32(header.virtual_address),
                  .size = header.raw_size,
                  .offset = header.raw_offset,
                  .file_size = header.raw_size});
    }
    return data;
}

} // namespace

file_offset pe_headers::directories_offset() const {
    return optional_header_offset() + layout_of(*this).directories;
}

// Order matters, as the offsets are computed from fields already filled in: the section table
// needs the optional header size from coff, and address_of needs the machine, magic and image
// base. With an unknown magic the sections are still read, against an image base of 0.
pe_headers read_pe_headers(zq_streamfile& file, file_offset header_offset) {
    pe_headers headers;
    headers.header_offset = header_offset;
    headers.coff = read_coff_file_header(file, headers.coff_header_offset());
    const coff_standard_fields standard = read_coff_standard_fields(file, headers.optional_header_offset());
    headers.magic = pe_magic{standard.magic};
    if (headers.has_known_magic()) {
        headers.entry_rva = standard.entry_point;
        read_nt_fields(file, headers);
    }
    headers.section_headers =
        read_coff_section_headers(file, headers.section_table_offset(), headers.coff.section_count);
    headers.sections = map_coff_sections(headers.section_headers, headers.address_of(0), 0);
    headers.file_data = map_file_data(headers.section_headers);
    return headers;
}

std::optional<file_offset> pe_rva_to_file_offset(const pe_headers& headers, std::uint32_t rva) {
    return headers.file_data.offset_of(AddressFlat32(rva));
}

std::optional<std::size_t> pe_section_by_name(const pe_headers& headers, std::string_view name) {
    for (std::size_t i = 0; i < headers.section_headers.size(); ++i) {
        // The given name is cut to the eight characters that a header can hold, and a shorter one
        // matches as a prefix: ".te" finds ".text".
        if (headers.section_headers[i].name.starts_with(name.substr(0, coff_section_name_size)))
            return i;
    }
    return std::nullopt;
}

} // namespace zq
