/*
 * Builds the pages that show the header, VxD descriptor, page map, objects and entry points of an
 * LE file as labelled fields. The tables give the position of each field from the start of its
 * record, and the functions at the end place those records at the offsets that read_le stored in
 * the shared data. The field layout is thus written down twice, here for display and in the parser
 * for reading, and a change to one has to be made in the other.
 */
#include "formats/le/le_pages.h"

#include "formats/common/pages.h"
#include "formats/le/le_image.h"

namespace zq {
namespace {

// The numbers are those of bits and not masks, so 15 stands for 0x8000. The flags_title row names
// the list and is no bit. The field is a dword, but its upper 16 bits have no rows.
constexpr text_table_row module_flags[] = {
    {flags_title, "LE - module flags"},
    {0, "[00] ?"},
    {1, "[01] ?"},
    {2, "[02] per-process library initialization"},
    {3, "[03] ?"},
    {4, "[04] no internal fixups"},
    {5, "[05] no external fixups"},
    {6, "[06] ?"},
    {7, "[07] ?"},
    {8, "[08] w0"},
    {9, "[09] w1"},
    {10, "[10] w2"},
    {11, "[11] ?"},
    {12, "[12] ?"},
    {13, "[13] errors in image"},
    {14, "[14] ?"},
    {15, "[15] is library"},
};

// Matched against the whole value of the cpu type word, unlike the bit numbers of the flag tables.
// The values have gaps, 0x04 being followed by 0x20, so a row's place in the table says nothing
// about its value.
constexpr text_table_row processors[] = {
    {0x01, "Intel 286"}, {0x02, "Intel 386"},  {0x03, "Intel 486"},  {0x04, "Intel 586"},  {0x20, "Intel i860(N10)"},
    {0x21, "Intel N11"}, {0x40, "MIPS R2000"}, {0x41, "MIPS R6000"}, {0x42, "MIPS R4000"},
};

// Whole values again, for the os type word at 0x0a of the header.
constexpr text_table_row target_systems[] = {
    {1, "OS/2"},
    {2, "Windows"},
    {3, "DOS 4.x"},
    {4, "Windows 386"},
};

// Bit numbers in the dword at 0x08 of an object's record, the same value that read_objects keeps
// as le_object_flag. This is the one flag table here without a flags_title row.
constexpr text_table_row object_flags[] = {
    {0, "[00] readable"},     {1, "[01] writable"},   {2, "[02] executable"},  {3, "[03] resource"},
    {4, "[04] discardable"},  {5, "[05] shared"},     {6, "[06] preloaded"},   {7, "[07] * reserved"},
    {8, "[08] * reserved"},   {9, "[09] * reserved"}, {10, "[10] resident"},   {11, "[11] * reserved"},
    {12, "[12] 16:16 alias"}, {13, "[13] use32"},     {14, "[14] conforming"}, {15, "[15] object i/o privilege level"},
};

// Bit 0 is the one that read_entry tests with exported_entry, and le_read_vxd_descriptor demands
// it of the entry that leads to the descriptor.
constexpr text_table_row entry_flags[] = {
    {flags_title, "LE - entrypoint flags"},
    {0, "[00] exported"},
    {1, "[01] uses shared segment"},
};

// Flags of 0x03 mean a valid bundle with 32-bit offsets. A bundle whose flags are 0 is passed over
// by read_entry_bundles and so adds nothing to the page.
constexpr text_table_row bundle_flags[] = {
    {flags_title, "LE - entrypoint bundle flags"},
    {0, "[00] valid"},
    {1, "[01] 32bit (16bit otherwise)"},
};

// Positions count from the start of the LE header and must agree with the constants in
// header_field, by which read_header parses. The values of the table offsets used there count from
// the header too, but that of the data pages at 0x80 counts from the start of the file. The three
// reserved rows cover 12 bytes from 0xac up to 0xb8, and the last word, at 0xc2, ends at 0xc4,
// which is header_size.
constexpr field_mask_entry header_fields[] = {
    {"magic", {tag_make_edit_word(0x00)}},
    {"byte order", {tag_make_edit_byte(0x02)}},
    {"word order", {tag_make_edit_byte(0x03)}},
    {"level", {tag_make_edit_dword(0x04)}},
    {"cpu type", {tag_make_edit_word(0x08), " ", tag_make_desc_word(0x08, processors)}},
    {"os type", {tag_make_edit_word(0x0a), " ", tag_make_desc_word(0x0a, target_systems)}},
    {"module version", {tag_make_edit_dword(0x0c)}},
    {"module flags", {tag_make_edit_dword(0x10), " ", tag_make_flags(0x10, dword_field, module_flags)}},
    {"number of pages", {tag_make_edit_dword(0x14)}},
    {"logical cs", {tag_make_edit_dword(0x18)}},
    {"eip", {tag_make_edit_dword(0x1c)}},
    {"logical ss", {tag_make_edit_dword(0x20)}},
    {"esp", {tag_make_edit_dword(0x24)}},
    {"memory page size", {tag_make_edit_dword(0x28)}},
    {"last page size", {tag_make_edit_dword(0x2c)}},
    {"fixup section size", {tag_make_edit_dword(0x30)}},
    {"fixup section checksum", {tag_make_edit_dword(0x34)}},
    {"loader section size", {tag_make_edit_dword(0x38)}},
    {"loader section checksum", {tag_make_edit_dword(0x3c)}},
    {"offset of object table", {tag_make_edit_dword(0x40)}},
    {"number of objects", {tag_make_edit_dword(0x44)}},
    {"offset page map", {tag_make_edit_dword(0x48)}},
    {"offset iterated data", {tag_make_edit_dword(0x4c)}},
    {"offset of resource table", {tag_make_edit_dword(0x50)}},
    {"number of resource entries", {tag_make_edit_dword(0x54)}},
    {"offset of resident name table", {tag_make_edit_dword(0x58)}},
    {"offset of entry table", {tag_make_edit_dword(0x5c)}},
    {"offset of module directive table", {tag_make_edit_dword(0x60)}},
    {"number of module directives", {tag_make_edit_dword(0x64)}},
    {"offset of fixup page table", {tag_make_edit_dword(0x68)}},
    {"offset of fixup record table", {tag_make_edit_dword(0x6c)}},
    {"offset of import module name table", {tag_make_edit_dword(0x70)}},
    {"number of imported modules", {tag_make_edit_dword(0x74)}},
    {"offset of import procedure name table", {tag_make_edit_dword(0x78)}},
    {"offset of per-page checksum table", {tag_make_edit_dword(0x7c)}},
    {"offset of enumerated data pages", {tag_make_edit_dword(0x80)}},
    {"number of preload pages", {tag_make_edit_dword(0x84)}},
    {"offset of non-resident names table", {tag_make_edit_dword(0x88)}},
    {"size of non-resident names table", {tag_make_edit_dword(0x8c)}},
    {"non-resident name table checksum", {tag_make_edit_dword(0x90)}},
    {"auto data object number", {tag_make_edit_dword(0x94)}},
    {"offset of debug info", {tag_make_edit_dword(0x98)}},
    {"size of debug info", {tag_make_edit_dword(0x9c)}},
    {"pages in preload section", {tag_make_edit_dword(0xa0)}},
    {"pages in demand load section", {tag_make_edit_dword(0xa4)}},
    {"size of heap (16-bit)", {tag_make_edit_dword(0xa8)}},
    {"reserved (12 bytes)", {repeated(tag_make_edit_byte(0xac), dword_field, " ")}},
    {"", {repeated(tag_make_edit_byte(0xb0), dword_field, " ")}},
    {"", {repeated(tag_make_edit_byte(0xb4), dword_field, " ")}},
    {"--- VxD only ---"},
    {"offset of win-resource data", {tag_make_edit_dword(0xb8)}},
    {"size of win-resource data", {tag_make_edit_dword(0xbc)}},
    {"device id", {tag_make_edit_word(0xc0)}},
    {"ddk version", {tag_make_edit_word(0xc2)}},
};

// Positions count from the start of the descriptor, which ends at 0x50 behind three reserved
// dwords. The pointers at 0x18, 0x1c and 0x20 are the ones that le_read_vxd_descriptor reads in a
// row, starting from vxd_procedures. The name is eight characters without a length, from 0x0c up
// to 0x14.
constexpr field_mask_entry vxd_fields[] = {
    {"next", {tag_make_edit_dword(0x00)}},
    {"SDK version", {tag_make_edit_word(0x04)}},
    {"device number", {tag_make_edit_word(0x06)}},
    {"version major", {tag_make_edit_byte(0x08)}},
    {"version minor", {tag_make_edit_byte(0x09)}},
    {"flags", {tag_make_edit_word(0x0a)}},
    {"name", {repeated(tag_make_edit_char(0x0c), qword_field)}},
    {"init order", {tag_make_edit_dword(0x14)}},
    {"offset of control function", {tag_make_edit_dword(0x18)}},
    {"offset of V86-control function", {tag_make_edit_dword(0x1c)}},
    {"offset of PM-control function", {tag_make_edit_dword(0x20)}},
    {"CS:IP of V86-control function", {tag_make_edit_dword(0x24)}},
    {"CS:IP of PM-control function", {tag_make_edit_dword(0x28)}},
    {"reference data from real mode", {tag_make_edit_dword(0x2c)}},
    {"offset of service table", {tag_make_edit_dword(0x30)}},
    {"size of service table", {tag_make_edit_dword(0x34)}},
    {"offset of win32 service table", {tag_make_edit_dword(0x38)}},
    {"prev", {repeated(tag_make_edit_char(0x3c), dword_field)}},
    {"size of this structure", {tag_make_edit_dword(0x40)}},
    {"reserved", {repeated(tag_make_edit_char(0x44), dword_field)}},
    {"reserved", {repeated(tag_make_edit_char(0x48), dword_field)}},
    {"reserved", {repeated(tag_make_edit_char(0x4c), dword_field)}},
};

// A record of four bytes. read_pages takes the page number from the first three and skips the
// flags.
constexpr field_mask_entry page_fields[] = {
    {"page high", {tag_make_edit_word(0x00)}},
    {"page low", {tag_make_edit_byte(0x02)}},
    {"flags", {tag_make_edit_byte(0x03)}},
};

// A record of 0x18 bytes, in the order in which read_objects reads it. The relocation base can be
// seen and changed here but has no effect on the image, where an object's place follows from its
// page map index.
constexpr field_mask_entry object_fields[] = {
    {"virtual size", {tag_make_edit_dword(0x00)}},
    {"relocation base address", {tag_make_edit_dword(0x04)}},
    {"flags", {tag_make_edit_dword(0x08), " ", tag_make_flags(0x08, dword_field, object_flags)}},
    {"page map index", {tag_make_edit_dword(0x0c)}},
    {"page map count", {tag_make_edit_dword(0x10)}},
    {"name", {repeated(tag_make_edit_char(0x14), dword_field)}},
};

// A bundle in use starts with these four bytes. One of unused ordinals ends after the first two,
// as it names no object.
constexpr field_mask_entry bundle_fields[] = {
    {"number of entries", {tag_make_edit_byte(0x00)}},
    {"bundle flags", {tag_make_edit_byte(0x01), " ", tag_make_flags(0x01, byte_field, bundle_flags)}},
    {"object index", {tag_make_edit_word(0x02)}},
};

// Three bytes without padding, so the offset starts at 1 and the next entry follows directly.
constexpr field_mask_entry entry16_fields[] = {
    {"flags", {tag_make_edit_byte(0x00), " ", tag_make_flags(0x00, byte_field, entry_flags)}},
    {"offset", {tag_make_edit_word(0x01)}},
};

// Five bytes; just the width of the offset differs from the 16-bit form.
constexpr field_mask_entry entry32_fields[] = {
    {"flags", {tag_make_edit_byte(0x00), " ", tag_make_flags(0x00, byte_field, entry_flags)}},
    {"offset", {tag_make_edit_dword(0x01)}},
};

// Adds a folded block for each entry of one bundle. The layout is chosen by the same flag that
// read_entry went by, and the record's position is the one that it noted, so the fields shown
// match the bytes that were parsed. Entry numbers begin at 1 again in each bundle and are not
// ordinals.
void add_bundle(zq_uformat_viewer& page, const le_entry_bundle& bundle) {
    const bool wide = has(bundle.flags, le_bundle_flag::offsets32);
    const field_table fields = wide ? entry32_fields : entry16_fields;
    for (std::size_t i = 0; i < bundle.entries.size(); ++i) {
        add_folded_block(page, i, fmt_string("--- entry %d (%s) ---", i + 1, wide ? "32-bit" : "16-bit"))
            .add_field_lines(fields, bundle.entries[i].record, byte_order::little_endian);
    }
}

} // namespace

owned<zq_view> le_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    // The header can lie anywhere in the file, and its offset is the base of the fields: with a
    // header at 0x80, the page size at 0x28 is shown from 0xa8.
    const file_offset offset = group.get_shared_data<zq_le_shared>().header.offset;
    auto page = make_page(area, "le/header", file, group);
    add_block(*page, 0, fmt_string("* LE header at offset %08x", offset))
        .add_field_lines(header_fields, offset, byte_order::little_endian);
    return page;
}

owned<zq_view> le_vxd_init(const bounds& area, zq_streamfile&, zq_format_group& group) {
    const auto& le = group.get_shared_data<zq_le_shared>();
    if (!le.vxd)
        return nullptr;
    // Built on the relocation layer, because image_offset is a position in the image and the
    // pointers are to be seen with their fixups applied. le_image_viewer turns the current offset
    // back into one in the LE file.
    auto page = make_page<le_image_viewer<zq_uformat_viewer>>(area, "le/vxd descriptor", *le.reloc_file, group);
    add_block(*page, 0, fmt_string("* LE VXD descriptor in section 1, offset %08x", le.vxd->image_offset))
        .add_field_lines(vxd_fields, le.vxd->image_offset, byte_order::little_endian);
    return page;
}

owned<zq_view> le_page_map_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& le = group.get_shared_data<zq_le_shared>();
    auto page = make_page(area, "le/page map", file, group);
    add_block(*page, 0, fmt_string("* LE page maps at offset %08x", le.header.page_map));
    // Pages come in the order of the map, which is their order in the image. The title gives the
    // place of the page's bytes in the file, but the fields are those of its map entry: page 3 has
    // the one that lies two entries behind the start. A page with number 0 has max_file_size as
    // its offset.
    for (std::size_t i = 0; i < le.pages.size(); ++i) {
        add_folded_block(*page, i, fmt_string("--- page %d at %08x ---", i + 1, le.pages[i].offset))
            .add_field_lines(page_fields, le.header.page_map + i * le_page_entry_size, byte_order::little_endian);
    }
    return page;
}

owned<zq_view> le_objects_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& le = group.get_shared_data<zq_le_shared>();
    auto page = make_page(area, "le/objects", file, group, viewer_capability::edit);
    add_block(*page, 0, fmt_string("* LE object headers at offset %08x", le.header.object_table));
    for (std::size_t i = 0; i < le.objects.size(); ++i) {
        const le_object& object = le.objects[i];
        // Objects are numbered from 1, as the start object in the header and the fixup records
        // count them.
        add_folded_block(*page, i, fmt_string("--- object %d USE%d: %s ---", i + 1, object.code_bits(), object.name))
            .add_field_lines(object_fields, le.header.object_table + i * le_object_entry_size,
                             byte_order::little_endian);
    }
    return page;
}

owned<zq_view> le_entrypoints_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& le = group.get_shared_data<zq_le_shared>();
    auto page = make_page(area, "le/entrypoints", file, group);
    // Just the first bundle's header is shown, at the start of the entry table. The bundles after
    // it add their entries alone.
    add_block(*page, 0, fmt_string("* LE entry header at offset %08x", le.header.entry_table))
        .add_field_lines(bundle_fields, le.header.entry_table, byte_order::little_endian);
    for (const le_entry_bundle& bundle : le.entry_bundles)
        add_bundle(*page, bundle);
    return page;
}

} // namespace zq
