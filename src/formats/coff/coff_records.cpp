/*
 * Reads the little-endian records that COFF files and PE images share, and turns section headers
 * into a section map. The file header and the standard fields are parsed from zero-padded copies,
 * while the section table is read straight from the file and ends at the first incomplete entry.
 * The file header has to come first, because its optional header size and section count tell where
 * the table begins and how long it is.
 */
#include "formats/coff/coff_records.h"

#include "core/streams/byte_reader.h"
#include "formats/common/parsing.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t standard_fields_size = 24;
constexpr file_offset entry_point_field = 16;

constexpr std::uint16_t file_is_library = 0x2000;

constexpr std::uint32_t section_is_code = 0x00000020;
constexpr std::uint32_t section_is_uninitialized = 0x00000080;
constexpr std::uint32_t section_is_executable = 0x20000000;
constexpr std::uint32_t section_is_readable = 0x40000000;
constexpr std::uint32_t section_is_writable = 0x80000000;

// Takes the fields in file order and consumes the whole entry, 8 + 4 * 4 + 12 + 4 = 40 bytes, so
// that the next call begins at the next entry.
coff_section_header read_section_header(byte_reader& in) {
    coff_section_header header;
    header.name = in.padded_text(coff_section_name_size);
    header.virtual_size = in.u32();
    header.virtual_address = in.u32();
    header.raw_size = in.u32();
    header.raw_offset = in.u32();
    in.skip(2 * dword_field + 2 * word_field); // relocations and line numbers
    header.characteristics = in.u32();
    return header;
}

} // namespace

coff_file_header read_coff_file_header(zq_streamfile& file, file_offset offset) {
    const byte_vector bytes = read_padded_header(file, offset, coff_file_header_size);
    byte_reader in(bytes, byte_order::little_endian);
    coff_file_header header;
    header.machine = coff_machine{in.u16()};
    header.section_count = in.u16();
    in.skip(3 * dword_field); // time stamp and symbol table
    header.optional_header_size = in.u16();
    header.is_library = (in.u16() & file_is_library) != 0;
    return header;
}

coff_standard_fields read_coff_standard_fields(zq_streamfile& file, file_offset offset) {
    const byte_vector bytes = read_padded_header(file, offset, standard_fields_size);
    byte_reader in(bytes, byte_order::little_endian);
    return {.magic = in.u16(), .entry_point = in.at(entry_point_field).u32()};
}

std::vector<coff_section_header> read_coff_section_headers(zq_streamfile& file, file_offset offset,
                                                           std::uint16_t count) {
    byte_reader in(file, byte_order::little_endian, offset);
    std::vector<coff_section_header> headers;
    // An entry is stored only once it has been read completely. With a count of 5 and 100 bytes
    // left, two entries of 40 bytes are kept and the broken third is dropped.
    read_what_is_there([&] {
        while (headers.size() < count)
            headers.push_back(read_section_header(in));
    });
    return headers;
}

section_map map_coff_sections(std::span<const coff_section_header> headers, Address image_base, file_offset file_base) {
    section_map sections;
    for (const coff_section_header& header : headers) {
        // True if at least one of the given flags is set, so either the code flag or the
        // executable flag makes a section code.
        const auto is = [&](std::uint32_t flags) { return (header.characteristics & flags) != 0; };
        // The larger size counts: 0x1000 virtual and 0x200 raw bytes give a section of 0x1000 with
        // file data in the first 0x200, and a virtual size of 0 falls back to the raw size.
        // Uninitialized sections get no file data, whatever raw size their header states.
        sections.add({.name = header.name,
                      .start = {image_base.kind(), image_base.value() + header.virtual_address},
                      .size = std::max(header.virtual_size, header.raw_size),
                      .offset = file_base + header.raw_offset,
                      .file_size = is(section_is_uninitialized) ? 0 : header.raw_size,
                      .readable = is(section_is_readable),
                      .writable = is(section_is_writable),
                      .code = is(section_is_code | section_is_executable)});
    }
    return sections;
}

} // namespace zq
