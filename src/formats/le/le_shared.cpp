/*
 * Parses an LE file into the shared data on which the pages, the image layers and the analyser
 * work. read_le keeps a fixed order: the header, the page map, objects and entry table that it
 * points to, the layout of the objects over the pages, the page and relocation layers, and at last
 * the VxD descriptor, which is read through the relocated image. Objects, pages and sections refer
 * to each other by index, so their order must not change afterwards.
 */
#include "formats/le/le_shared.h"

#include "core/format.h"
#include "core/streams/byte_reader.h"
#include "formats/common/parsing.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t header_size = 0xc4;

namespace header_field {
constexpr file_offset page_count = 0x14;
constexpr file_offset start_object = 0x18;
constexpr file_offset eip = 0x1c;
constexpr file_offset page_size = 0x28;
constexpr file_offset last_page_size = 0x2c;
constexpr file_offset object_table = 0x40;
constexpr file_offset object_count = 0x44;
constexpr file_offset page_map = 0x48;
constexpr file_offset entry_table = 0x5c;
constexpr file_offset fixup_pages = 0x68;
constexpr file_offset fixup_records = 0x6c;
constexpr file_offset data_pages = 0x80;
// The dword at 0xc0 covers both the device id and the DDK version, so either of them is enough to
// make it non-zero.
constexpr file_offset vxd_only[] = {0xb8, 0xbc, 0xc0};
} // namespace header_field

// Where the descriptor block points to the control procedure; the V86 and PM procedures follow.
constexpr file_offset vxd_procedures = 0x18;

constexpr std::uint8_t exported_entry = 0x01;
constexpr file_offset object_name_size = 4;

// Pages, objects and entries are referred to by numbers of 16 bits, so a longer table is corrupted.
constexpr std::uint32_t max_table_length = 0xffff;
// A linear address is an image offset plus le_image_base, and this limit leaves room for the base.
constexpr file_offset max_image_size = max_file_size - le_image_base;

// Table offsets count from the LE header and become file offsets here, while data_pages counts
// from the start of the file already and is kept as it is. One non-zero dword among vxd_only is
// enough for has_vxd_fields.
le_header read_header(zq_streamfile& file, file_offset offset) {
    const byte_vector bytes = read_padded_header(file, offset, header_size);
    const byte_reader fields(bytes, byte_order::little_endian);
    const auto dword = [&](file_offset field) { return fields.at(field).u32(); };
    return {
        .offset = offset,
        .page_count = std::min(dword(header_field::page_count), max_table_length),
        .start_object = dword(header_field::start_object),
        .eip = dword(header_field::eip),
        .page_size = dword(header_field::page_size),
        .last_page_size = dword(header_field::last_page_size),
        .object_count = std::min(dword(header_field::object_count), max_table_length),
        .object_table = offset + dword(header_field::object_table),
        .page_map = offset + dword(header_field::page_map),
        .entry_table = offset + dword(header_field::entry_table),
        .fixup_pages = offset + dword(header_field::fixup_pages),
        .fixup_records = offset + dword(header_field::fixup_records),
        .data_pages = dword(header_field::data_pages),
        .has_vxd_fields = std::ranges::any_of(header_field::vxd_only, dword),
    };
}

std::vector<le_page> read_pages(byte_reader map, const le_header& header) {
    std::vector<le_page> pages(map.count_that_fits(header.page_count, le_page_entry_size));
    le_page* last_in_file = nullptr;
    for (le_page& page : pages) {
        const file_offset high = map.u16();
        const file_offset number = high + map.u8();
        map.skip(byte_field); // flags
        page.file_size = header.page_size;
        page.offset = max_file_size; // page 0 lies in no file
        if (number == 0)
            continue;
        // Page numbers start at 1: number 3, with pages of 0x1000 and data pages at 0x5000, lies
        // at 0x7000.
        page.offset = std::min((number - 1) * header.page_size + header.data_pages, max_file_size);
        // The page that may be short is the one furthest back in the file, which need not be the
        // last in the map. The vector does not grow in this loop, so the pointer into it stays
        // valid.
        if (!last_in_file || page.offset > last_in_file->offset)
            last_in_file = &page;
    }
    if (last_in_file)
        last_in_file->file_size = std::min(header.last_page_size, header.page_size);
    return pages;
}

std::vector<le_object> read_objects(byte_reader table, const le_header& header) {
    std::vector<le_object> objects(table.count_that_fits(header.object_count, le_object_entry_size));
    for (le_object& object : objects) {
        object.virtual_size = table.u32();
        table.skip(dword_field); // the relocation base: the image is laid out by its pages
        object.flags = static_cast<le_object_flag>(table.u32());
        object.first_page = table.u32();
        object.page_count = table.u32();
        object.name = table.padded_text(object_name_size);
        // The place in the page map decides the address: with pages of 0x1000, first page 3 gives
        // le_image_base + 0x2000. First page 0 gives no usable base, and claim_pages leaves such
        // an object without pages.
        object.base = (object.first_page - 1) * header.page_size + le_image_base;
    }
    return objects;
}

// Gives the object its pages, up to one that is missing or taken, and answers the size that it has with them.
file_offset claim_pages(const le_object& object, std::vector<le_page>& pages, file_offset page_size) {
    // Page numbers start at 1, so 0 is no page, and a page size of 0 would be a division by zero
    // below.
    if (object.first_page == 0 || page_size == 0)
        return 0;
    const file_offset first = object.first_page - 1;
    const file_offset end = std::min({first + object.page_count, pages.size(), max_image_size / page_size});
    file_offset left = object.virtual_size;
    file_offset in_file = 0;
    // An image size other than 0 marks a page as taken. Where two objects claim the same page, the
    // earlier one in the table keeps it and the later one ends before it.
    for (file_offset index = first; index < end && left > 0 && pages[index].image_size == 0; ++index) {
        // An object of 0x1234 bytes takes 0x1000 of its first page and 0x234 of its second. If the
        // file holds just 0x200 bytes of that second page, the answer is 0x1200 and not 0x1234.
        pages[index].image_size = static_cast<std::uint32_t>(std::min(left, page_size));
        left -= pages[index].image_size;
        in_file += pages[index].file_size;
    }
    return std::min<file_offset>(in_file, object.virtual_size);
}

void lay_out_objects(zq_le_shared& le) {
    for (std::size_t number = 1; const le_object& object : le.objects) {
        const file_offset size = claim_pages(object, le.pages, le.header.page_size);
        // Added even with a size of 0, because LEAnalyser::add_objects finds an object's section
        // by its index. The size is the one that claim_pages answered, which can be less than the
        // virtual size.
        le.sections.add({
            .name = fmt_string("seg%d", number++),
            .start = AddressX86Flat32(object.base),
            .size = size,
            .offset = object.base - le_image_base,
            .file_size = size,
            .readable = has(object.flags, le_object_flag::readable),
            .writable = has(object.flags, le_object_flag::writable),
            .code = has(object.flags, le_object_flag::executable),
        });
    }
}

le_entry read_entry(byte_reader& table, le_bundle_flag flags) {
    // Initializers in braces run in the order written, so the position is noted before the flags
    // and the offset are read.
    return {
        .record = table.position(),
        .exported = (table.u8() & exported_entry) != 0,
        .offset = has(flags, le_bundle_flag::offsets32) ? table.u32() : table.u16(),
    };
}

std::vector<le_entry_bundle> read_entry_bundles(byte_reader table) {
    std::vector<le_entry_bundle> bundles;
    // Bundles and their entries are added as they are read, so those before the point where the
    // table breaks off are kept.
    read_what_is_there([&] {
        std::uint32_t ordinals = 0;
        // A count of 0 ends the table. The bytes 02 03 01 00 open a bundle of two entries with
        // 32-bit offsets in object 1. Unused ordinals count towards the limit too.
        while (const std::uint8_t count = table.u8()) {
            ordinals += count;
            if (ordinals > max_table_length)
                return;
            const auto flags = static_cast<le_bundle_flag>(table.u8());
            if (flags == le_bundle_flag{})
                continue; // unused ordinals, which have neither an object nor entries
            le_entry_bundle& bundle = bundles.emplace_back(le_entry_bundle{flags, table.u16(), {}});
            while (bundle.entries.size() < count)
                bundle.entries.push_back(read_entry(table, flags));
        }
    });
    return bundles;
}

// A VxD exports one thing, from its first object: its descriptor block.
std::optional<vxd_descriptor> le_read_vxd_descriptor(const zq_le_shared& le) {
    if (!le.header.has_vxd_fields || le.entry_bundles.empty() || le.objects.empty())
        return std::nullopt;
    const le_entry_bundle& bundle = le.entry_bundles.front();
    if (!has(bundle.flags, le_bundle_flag::valid) || !has(bundle.flags, le_bundle_flag::offsets32) ||
        bundle.object != 1 || bundle.entries.size() != 1 || !bundle.entries.front().exported)
        return std::nullopt;

    // The entry's offset counts from the start of its object, here the first. The pointers are
    // read through the relocation layer, so le_read_fixups must have filled it before.
    const file_offset start = le.sections.sections().front().offset + bundle.entries.front().offset;
    byte_reader pointers(*le.reloc_file, byte_order::little_endian, start + vxd_procedures);
    const auto next_procedure = [&] {
        const Address at = AddressX86Flat32(pointers.u32());
        // A pointer that leads into no section becomes invalid_addr, and starting_points drops it
        // later.
        return le.sections.section_at(at) ? at : invalid_addr;
    };
    try {
        // The braces fix the order of the calls, and each moves on by a dword: control, V86, then
        // PM procedure.
        return vxd_descriptor{start, next_procedure(), next_procedure(), next_procedure()};
    } catch (const truncated_data&) {
        return std::nullopt;
    }
}

} // namespace

Address zq_le_shared::entry() const {
    // Objects are counted from 1 here, so 0 means that there is no entry point.
    if (header.start_object == 0 || header.start_object > objects.size())
        return invalid_addr;
    return AddressX86Flat32(objects[header.start_object - 1].base + header.eip);
}

zq_le_shared read_le(zq_streamfile& file, file_offset header_offset) {
    const byte_reader reader(file, byte_order::little_endian);
    zq_le_shared le;
    le.header = read_header(file, header_offset);
    le.pages = read_pages(reader.at(le.header.page_map), le.header);
    le.objects = read_objects(reader.at(le.header.object_table), le.header);
    le.entry_bundles = read_entry_bundles(reader.at(le.header.entry_table));
    // Fills in the image sizes of le.pages, so it has to come before the page file gets its list
    // of them.
    lay_out_objects(le);

    le.page_file = make<zq_le_page_file>(file, le.pages, le.header.page_size);
    // The relocation layer reads through the page file, so the page file has to exist first and
    // live as long.
    le.reloc_file = make<zq_le_reloc_file>(*le.page_file);
    le.fixups_are_sound = le_read_fixups(file, le, *le.reloc_file);
    le.vxd = le_read_vxd_descriptor(le);
    return le;
}

} // namespace zq
