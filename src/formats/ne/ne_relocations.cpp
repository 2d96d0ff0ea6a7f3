/*
 * Turns the fixup records behind the segments' data into a layer that shows the file with their
 * targets patched in. ne_read_relocations() takes one relocation_reader over the flagged segments;
 * the reader carries its work allowance and its import map from one segment to the next, so an
 * import used in several segments keeps one address. A chained record becomes an entry in the
 * layer for each new site on its chain. `ne` is changed last, after the scanned tables have been
 * read, so corrupted relocations leave it as it was.
 */
#include "formats/ne/ne_relocations.h"

#include "core/streams/byte_reader.h"
#include "formats/common/work_allowance.h"

#include <algorithm>
#include <limits>
#include <set>

namespace zq {
namespace {

// A record is {source type 8, flags 8, source offset 16, target 32}.
constexpr file_offset record_size = 8;
constexpr std::uint8_t target_kind_mask = 0x03;
constexpr std::uint8_t additive_flag = 0x04;
enum class target_kind : std::uint8_t { internal, import_by_ordinal, import_by_name, operating_system };

constexpr std::uint16_t end_of_chain = 0xffff;

// What stands in for targets that have no address here.
constexpr Address unknown_entry_target = AddressX86_1616(0xf1, 0);
constexpr Address operating_system_target = AddressX86_1616(0xdead, 0xbabe);

// It has no bytes in the file: its size stays 0, so ne_add_section() gives it 0x10000 bytes of
// address space and a file size of 0.
constexpr ne_segment import_segment{.flags = ne_segment_flag::data, .minalloc = ne_max_segment_size};

bool has_relocations(const ne_segment& segment) {
    return has(segment.flags, ne_segment_flag::relocations);
}

// A site must have room for the link to the next.
bool can_be_chained(ne_source_type type) {
    using enum ne_source_type;
    return type == segment || type == pointer_1616 || type == offset16 || type == pointer_1632 || type == offset32;
}

std::map<std::uint32_t, Address> entry_points_by_ordinal(const zq_ne_shared& ne) {
    std::map<std::uint32_t, Address> addresses;
    for (const ne_entry_bundle& bundle : ne.entry_bundles) {
        for (const zq_ne_entrypoint& entry : bundle.entries)
            addresses[entry.ordinal] = entry.address;
    }
    return addresses;
}

// Its functions answer false or an invalid address, or throw truncated_data, when the relocations are corrupted.
class relocation_reader {
public:
    relocation_reader(zq_streamfile& file, const zq_ne_shared& ne, zq_ne_reloc_file& layer)
        : file_(file, byte_order::little_endian), layer_(layer), entry_points_(entry_points_by_ordinal(ne)),
          first_import_(AddressX86_1616(static_cast<std::uint16_t>(ne.segments.size() + 1), 0)), allowance_(file) {}

    bool read_table(const ne_segment& segment);
    std::map<ne_import_rec, Address> take_imports() { return std::move(imports_); }

private:
    bool read_record(byte_reader& table, const ne_segment& segment);
    Address read_target(byte_reader& table, target_kind kind);
    bool ne_insert_fixup_chain(const ne_segment& segment, std::uint16_t first, const zq_ne_reloc_entry& reloc);

    byte_reader file_;
    zq_ne_reloc_file& layer_;
    std::map<std::uint32_t, Address> entry_points_;
    // Segment numbers count from 1, so behind 5 segments the imports start at 0006:0000.
    // ne_add_section() must later give the import segment this same number.
    Address first_import_;
    work_allowance allowance_;
    std::map<ne_import_rec, Address> imports_;
};

bool relocation_reader::read_table(const ne_segment& segment) {
    // The table follows the segment's data directly: with offset 0x400 and size 0x120, the count
    // is at 0x520 and the first record at 0x522.
    byte_reader table = file_.at(segment.offset + segment.size);
    const std::uint16_t count = table.u16();
    // The count comes from the file, so the cost is charged before the loop: 3 records spend 24.
    if (!allowance_.spend(count * record_size))
        return false;
    for (unsigned i = 0; i < count; ++i) {
        if (layer_.is_full() || !read_record(table, segment))
            return false;
    }
    return true;
}

bool relocation_reader::read_record(byte_reader& table, const ne_segment& segment) {
    const auto type = static_cast<ne_source_type>(table.u8());
    const std::uint8_t flags = table.u8();
    const std::uint16_t source = table.u16();
    // This also moves `table` past the last four bytes of the record, so it has to come before the
    // returns below that go on to the next record.
    const Address target = read_target(table, static_cast<target_kind>(flags & target_kind_mask));
    if (!target.is_valid())
        return false;
    if ((flags & additive_flag) != 0)
        return true;
    if (type == ne_source_type::low_byte && source < segment.size) {
        layer_.add_reloc(segment.offset + source, {type, target});
        return true;
    }
    // A type that can't be chained counts as corrupted here, and so does a low byte whose place is
    // not within the segment's data.
    return can_be_chained(type) && ne_insert_fixup_chain(segment, source, {type, target});
}

Address relocation_reader::read_target(byte_reader& table, target_kind kind) {
    const std::uint16_t where = table.u16(); // a module, or a segment and a reserved byte
    const std::uint16_t what = table.u16();
    if (kind == target_kind::operating_system)
        return operating_system_target;
    if (kind == target_kind::internal) {
        // The number is in the low byte alone: 0x7702 means segment 2, just as 0x0002 does.
        const auto segment = static_cast<std::uint8_t>(where);
        if (segment != ne_entry_bundle::movable)
            return AddressX86_1616(segment, what);
        const auto entry = entry_points_.find(what); // a movable segment is reached through the entry table
        return entry != entry_points_.end() ? entry->second : unknown_entry_target;
    }
    // The number of different imports so far is the next offset, so the third new one gets offset
    // 2. For an import that is already known, try_emplace() drops this address and gives the
    // stored one, which leaves no gaps.
    const Address next_free = first_import_.plus(std::ssize(imports_));
    return imports_.try_emplace({where, kind == target_kind::import_by_name, what}, next_free).first->second;
}

// The raw word at each site is the place of the next in the segment.
bool relocation_reader::ne_insert_fixup_chain(const ne_segment& segment, std::uint16_t first,
                                              const zq_ne_reloc_entry& reloc) {
    // A link may lead back to a place already seen. Then the insert fails, the loop ends and the
    // chain counts as corrupted.
    std::set<std::uint16_t> visited;
    for (std::uint16_t site = first; visited.insert(site).second;) {
        if (!layer_.add_reloc(segment.offset + site, reloc))
            return true; // an earlier chain has gone the rest of the way
        // The link is read from the file below the layer, not through the layer, where the target
        // would stand in its place. If the first site is 0x0010, the word there 0x0024 and the
        // word at 0x0024 is 0xffff, the chain has two sites.
        site = file_.at(segment.offset + site).u16();
        if (site == end_of_chain)
            return true;
        // The limit is the part of the segment that ne_add_section() maps from the file, so a link
        // to a place behind that is refused.
        if (site >= std::min(segment.size, segment.minalloc))
            return false;
    }
    return false;
}

} // namespace

void zq_ne_reloc_file::patch_window(const zq_ne_reloc_entry& reloc, reloc_window& window) {
    const auto offset = static_cast<std::uint32_t>(reloc.target.offset());
    // There is no default because read_record() lets just these six types into the layer.
    switch (reloc.type) {
    case ne_source_type::low_byte: put_in_window(window, byte_field, offset); break;
    case ne_source_type::segment: put_in_window(window, word_field, reloc.target.segment()); break;
    case ne_source_type::pointer_1616: put_far_pointer(window, word_field, offset, reloc.target.segment()); break;
    case ne_source_type::offset16: put_in_window(window, word_field, offset); break;
    case ne_source_type::pointer_1632: put_far_pointer(window, dword_field, offset, reloc.target.segment()); break;
    case ne_source_type::offset32: put_in_window(window, dword_field, offset); break;
    }
}

bool ne_has_relocations(const zq_ne_shared& ne) {
    return std::ranges::any_of(ne.segments, has_relocations);
}

owned<zq_ne_reloc_file> ne_read_relocations(zq_streamfile& file, zq_ne_shared& ne) {
    // With 0xffff segments the import segment would be number 0x10000, which becomes 0 in 16 bits.
    if (ne.segments.size() == std::numeric_limits<std::uint16_t>::max())
        return nullptr; // no number is left for the import segment

    // A self-loading program relocates all but its first segment by means of its own.
    std::span<const ne_segment> scanned = ne.segments;
    if (has(ne.header.flags, ne_flag::self_loading) && !scanned.empty())
        scanned = scanned.first(1);

    auto layer = make<zq_ne_reloc_file>(file);
    relocation_reader reader(file, ne, *layer);
    try {
        for (const ne_segment& segment : scanned) {
            if (has_relocations(segment) && !reader.read_table(segment))
                return nullptr;
        }
    } catch (const truncated_data&) {
        return nullptr;
    }
    ne.imports = reader.take_imports();
    // The section gets the next free number. That is the one the imports' addresses already use,
    // provided that `ne.sections` holds the file's own segments and nothing else at this point.
    ne_add_section(ne.sections, "faked names", import_segment);
    return layer;
}

} // namespace zq
