/*
 * Reads the tables of an NE file into one zq_ne_shared record. read_ne() takes the header first,
 * because it gives the place of the other tables and the count or size of some. The section map is
 * filled last, from the segments in their order, so that segment n becomes section n and addresses
 * from the entry table fit it. The relocation code relies on that numbering too when it calls
 * ne_add_section() for its import segment.
 */
#include "formats/ne/ne_shared.h"

#include "core/format.h"
#include "core/streams/byte_reader.h"
#include "formats/common/parsing.h"

#include <algorithm>
#include <limits>

namespace zq {
namespace {

constexpr std::size_t header_size = 0x40;

namespace header_field {
constexpr file_offset entry_table = 0x04;
constexpr file_offset entry_table_size = 0x06;
constexpr file_offset flags = 0x0c;
constexpr file_offset ip = 0x14;
constexpr file_offset cs = 0x16;
constexpr file_offset segment_count = 0x1c;
constexpr file_offset module_count = 0x1e;
constexpr file_offset segment_table = 0x22;
constexpr file_offset resident_names = 0x26;
constexpr file_offset module_references = 0x28;
constexpr file_offset imported_names = 0x2a;
// This is a 32-bit place that counts from the start of the file, while the other tables have 16
// bits that count from the header. So read_header() adds no offset to it.
constexpr file_offset nonresident_names = 0x2c;
constexpr file_offset alignment_shift = 0x32;
} // namespace header_field

constexpr int default_alignment_shift = 9;
// The header has 16 bits for the size of a table of names.
constexpr file_offset max_names_size = 0xffff;
constexpr std::uint8_t unused_ordinals = 0; // in place of a bundle's segment

ne_header read_header(zq_streamfile& file, file_offset offset) {
    const byte_vector bytes = read_padded_header(file, offset, header_size);
    const byte_reader fields(bytes, byte_order::little_endian);
    const auto word = [&](file_offset field) { return fields.at(field).u16(); };
    return {
        .offset = offset,
        .flags = static_cast<ne_flag>(word(header_field::flags)),
        .entry = AddressX86_1616(word(header_field::cs), word(header_field::ip)),
        .segment_count = word(header_field::segment_count),
        .module_count = word(header_field::module_count),
        .alignment_shift = word(header_field::alignment_shift),
        .entry_table_size = word(header_field::entry_table_size),
        .entry_table = offset + word(header_field::entry_table),
        .segment_table = offset + word(header_field::segment_table),
        .resident_names = offset + word(header_field::resident_names),
        .module_references = offset + word(header_field::module_references),
        .imported_names = offset + word(header_field::imported_names),
        .nonresident_names = fields.at(header_field::nonresident_names).u32(),
    };
}

// A sector that lies beyond every file gives `max_file_size`.
file_offset offset_of_sector(std::uint16_t sector, int shift) {
    // The shift comes from the file and may be as large as 0xffff, and shifting by the width of
    // the type or more is undefined. With the limit of 32 the result stays below 2^48. Sector 3
    // with shift 9 gives 0x600.
    return std::min(file_offset{sector} << std::min(shift, std::numeric_limits<std::uint32_t>::digits), max_file_size);
}

std::vector<ne_segment> read_segments(byte_reader table, std::uint16_t count, int shift) {
    // The header's count is only a claim, so the vector is made no longer than the entries that
    // fit.
    std::vector<ne_segment> segments(table.count_that_fits(count, ne_segment_entry_size));
    for (ne_segment& segment : segments) {
        const std::uint16_t sector = table.u16();
        const std::uint16_t length = table.u16();
        segment.offset = offset_of_sector(sector, shift);
        // A length of 0 means 64 KiB, which 16 bits can't express. With sector 0 as well, the
        // segment has no data in the file and its size stays 0.
        segment.size = length == 0 && sector != 0 ? ne_max_segment_size : length;
        segment.flags = static_cast<ne_segment_flag>(table.u16());
        const std::uint16_t minalloc = table.u16();
        // Here 0 means 64 KiB whatever the sector is.
        segment.minalloc = minalloc == 0 ? ne_max_segment_size : minalloc;
    }
    return segments;
}

// A shift of 0 stands for the default, unless the file is too short for that: then its sectors are single bytes.
std::vector<ne_segment> read_segments(zq_streamfile& file, const ne_header& header) {
    // Both attempts below get a copy of this reader, so the second starts at the first entry
    // again.
    const byte_reader table(file, byte_order::little_endian, header.segment_table);
    if (header.alignment_shift == 0) {
        std::vector<ne_segment> segments = read_segments(table, header.segment_count, default_alignment_shift);
        // One segment at or behind the end of the file is enough to reject the default. In a file
        // of 0x1800 bytes, sector 0x10 would lie at 0x2000 with shift 9, so the table is read
        // again and the segment is at 0x10. An empty table passes.
        if (std::ranges::all_of(segments, [&](const ne_segment& segment) { return segment.offset < file.get_size(); }))
            return segments;
    }
    return read_segments(table, header.segment_count, header.alignment_shift);
}

zq_ne_entrypoint read_entry(byte_reader& table, std::uint8_t segment, std::uint32_t ordinal) {
    // Taken before anything is read, so that it is the place of the entry's flags byte.
    const file_offset record = table.position();
    table.skip(byte_field); // flags
    // A fixed entry has 3 bytes, its flags and offset, and belongs to the bundle's segment. A
    // movable one has 6, with its own segment number after the two skipped bytes.
    if (segment == ne_entry_bundle::movable) {
        table.skip(word_field); // an "int 3fh"
        segment = table.u8();
    }
    return {record, ordinal, AddressX86_1616(segment, table.u16())};
}

std::vector<ne_entry_bundle> read_entry_bundles(byte_reader table, file_offset size) {
    std::vector<ne_entry_bundle> bundles;
    const file_offset end = table.position() + size;
    read_what_is_there([&] {
        // Ordinals run on through all bundles, also those without entries: 3 entries, 2 unused
        // ordinals and 1 entry give the ordinals 1 to 3 and 6.
        for (std::uint32_t ordinal = 1; table.position() + word_field < end;) {
            const std::uint8_t count = table.u8();
            const std::uint8_t segment = table.u8();
            if (segment != unused_ordinals && count > 0) {
                // The bundle is in the vector before its entries are read, so if the reading
                // breaks off, the entries before that point are kept.
                ne_entry_bundle& bundle = bundles.emplace_back(ne_entry_bundle{segment, {}});
                for (unsigned i = 0; i < count; ++i)
                    bundle.entries.push_back(read_entry(table, segment, ordinal + i));
            }
            ordinal += count;
        }
    });
    return bundles;
}

std::vector<std::string> read_module_names(zq_streamfile& file, const ne_header& header) {
    byte_reader table(file, byte_order::little_endian, header.module_references);
    std::vector<std::string> names(table.count_that_fits(header.module_count, word_field));
    for (std::string& name : names)
        name = ne_imported_name(file, header, table.u16());
    return names;
}

std::vector<ne_name> read_names(byte_reader table) {
    // An empty name ends the table. The limit bounds the reading when that end is missing.
    table = table.slice(std::min(table.remaining(), max_names_size));
    std::vector<ne_name> names;
    read_what_is_there([&] {
        for (std::string text = table.string_p(); !text.empty(); text = table.string_p())
            names.push_back({text, table.u16()});
    });
    return names;
}

} // namespace

zq_ne_shared read_ne(zq_streamfile& file, file_offset header_offset) {
    const byte_reader reader(file, byte_order::little_endian);
    zq_ne_shared ne;
    ne.header = read_header(file, header_offset);
    ne.segments = read_segments(file, ne.header);
    ne.entry_bundles = read_entry_bundles(reader.at(ne.header.entry_table), ne.header.entry_table_size);
    ne.module_names = read_module_names(file, ne.header);
    ne.resident_names = read_names(reader.at(ne.header.resident_names));
    // A place of 0 means that there is no such table; read as a place, it would be the start of
    // the file.
    if (ne.header.nonresident_names != 0)
        ne.nonresident_names = read_names(reader.at(ne.header.nonresident_names));
    for (std::size_t number = 1; const ne_segment& segment : ne.segments)
        ne_add_section(ne.sections, fmt_string("seg%d", number++), segment);
    return ne;
}

void ne_add_section(section_map& sections, std::string name, const ne_segment& segment) {
    const bool data = has(segment.flags, ne_segment_flag::data);
    const bool restricted = has(segment.flags, ne_segment_flag::restricted);
    // The section spans the larger of the two sizes, and the file fills the smaller. With 0x200
    // bytes in the file and a minalloc of 0x300, the last 0x100 bytes have nothing behind them.
    // Code is not writable, restricted or not.
    sections.add({
        .name = std::move(name),
        .start = AddressX86_1616(static_cast<std::uint16_t>(sections.sections().size() + 1), 0),
        .size = std::max(segment.size, segment.minalloc),
        .offset = segment.offset,
        .file_size = std::min(segment.size, segment.minalloc),
        .readable = data || !restricted,
        .writable = data && !restricted,
        .code = !data,
    });
}

std::string ne_imported_name(zq_streamfile& file, const ne_header& header, std::uint16_t place) {
    // A length byte stands before the text. If that byte is outside the file, the length is taken
    // as 0 and the name is empty.
    const file_offset start = header.imported_names + place;
    return std::string(text_of(file.bytes_at(start + byte_field, file.byte_at(start).value_or(0))));
}

} // namespace zq
