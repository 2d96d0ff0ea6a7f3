#include "formats/ne/ne_pages.h"

#include "formats/common/pages.h"
#include "formats/ne/ne_shared.h"

namespace zq {
namespace {

constexpr text_table_row file_flags[] = {
    {flags_title, "NE - file characteristics"},
    {0, "[00] solo data"},
    {1, "[01] instance data"},
    {2, "[02] per-process library initialization"},
    {3, "[03] protected mode only"},
    {4, "[04] 8086 instructions"},
    {5, "[05] 80286 instructions"},
    {6, "[06] 80386 instructions"},
    {7, "[07] fpu instructions"},
    {8, "[08] w0"},
    {9, "[09] w1"},
    {10, "[10] w2"},
    {11, "[11] bound as family app"},
    {12, "[12] reserved"},
    {13, "[13] errors in image"},
    {14, "[14] reserved"},
    {15, "[15] not a process"},
};

constexpr text_table_row target_systems[] = {
    {0, "all"},
    {1, "OS/2"},
    {2, "Windows"},
    {3, "DOS 4.x"},
};

constexpr text_table_row segment_flags[] = {
    {0, "[00] data"},         {1, "[01] reserved"},   {2, "[02] reserved"}, {3, "[03] iterated"},
    {4, "[04] movable"},      {5, "[05] sharable"},   {6, "[06] preload"},  {7, "[07] read only"},
    {8, "[08] relocations"},  {9, "[09] conforming"}, {10, "[10] pl0"},     {11, "[11] pl1"},
    {12, "[12] discardable"}, {13, "[13] 32bit"},     {14, "[14] huge"},    {15, "[15] reserved"},
};

constexpr text_table_row entry_flags[] = {
    {flags_title, "NE - entrypoint flags"},
    {0, "[00] exported"},
    {1, "[01] single data"},
    {2, "[02] reserved"},
};

constexpr field_mask_entry header_fields[] = {
    {"magic", {tag_make_edit_word(0x00)}},
    {"version", {tag_make_edit_byte(0x02)}},
    {"revision", {tag_make_edit_byte(0x03)}},
    {"offset of entry table", {tag_make_edit_word(0x04)}},
    {"size of entry table", {tag_make_edit_word(0x06)}},
    {"crc", {tag_make_edit_dword(0x08)}},
    {"flags", {tag_make_edit_word(0x0c), " ", tag_make_flags(0x0c, word_field, file_flags)}},
    {"autodata", {tag_make_edit_word(0x0e)}},
    {"heap min", {tag_make_edit_word(0x10)}},
    {"stack min", {tag_make_edit_word(0x12)}},
    {"CS:IP", {tag_make_edit_word(0x16), ":", tag_make_edit_word(0x14)}},
    {"SS:SP", {tag_make_edit_word(0x1a), ":", tag_make_edit_word(0x18)}},
    {"number of segments", {tag_make_edit_word(0x1c)}},
    {"number of module references", {tag_make_edit_word(0x1e)}},
    {"size of non-resident name table", {tag_make_edit_word(0x20)}},
    {"offset of segment table", {tag_make_edit_word(0x22)}},
    {"offset of resource table", {tag_make_edit_word(0x24)}},
    {"offset of resident names table", {tag_make_edit_word(0x26)}},
    {"offset of module reference table", {tag_make_edit_word(0x28)}},
    {"offset of imported names table", {tag_make_edit_word(0x2a)}},
    {"offset of non-resident names table", {tag_make_edit_dword(0x2c)}},
    {"number of movable entries", {tag_make_edit_word(0x30)}},
    {"segment alignment shift count", {tag_make_edit_word(0x32)}},
    {"number of resource segments", {tag_make_edit_word(0x34)}},
    {"target os", {tag_make_edit_byte(0x36), " ", tag_make_desc_byte(0x36, target_systems)}},
    {"additional flags", {tag_make_edit_byte(0x37)}},
    {"offset of return thunks", {tag_make_edit_word(0x38)}},
    {"offset of segment reference bytes", {tag_make_edit_word(0x3a)}},
    {"minimum code swap area size", {tag_make_edit_word(0x3c)}},
    {"expected os version", {tag_make_edit_word(0x3e)}},
};

constexpr field_mask_entry segment_fields[] = {
    {"offset", {tag_make_edit_word(0x00)}},
    {"size", {tag_make_edit_word(0x02)}},
    {"flags", {tag_make_edit_word(0x04), " ", tag_make_flags(0x04, word_field, segment_flags)}},
    {"minalloc", {tag_make_edit_word(0x06)}},
};

constexpr std::initializer_list<field_piece> movable_entry_address = {tag_make_edit_byte(0x03), ":",
                                                                      tag_make_edit_word(0x04)};
constexpr std::initializer_list<field_piece> fixed_entry_address = {"   ", tag_make_edit_word(0x01)};
constexpr std::initializer_list<field_piece> entry_tail = {" ",       table_link({}, "goto"),
                                                           " flags=", tag_make_edit_byte(0x00),
                                                           " ",       tag_make_flags(0x00, byte_field, entry_flags)};

constexpr std::size_t separator_length = 64;

void add_bundle(zq_mask_sub& lines, const ne_entry_bundle& bundle) {
    const bool movable = bundle.segment == ne_entry_bundle::movable;
    const std::string segment = movable ? "movable segment" : fmt_string("fixed segment %d", bundle.segment);
    lines.add_line(fmt_string("entrypoints for %s [%d entries]", segment, bundle.entries.size()));
    for (const zq_ne_entrypoint& entry : bundle.entries) {
        tagged_line line(fmt_string("%04x: ", entry.ordinal));
        add_static_tags(line, movable ? movable_entry_address : fixed_entry_address, entry.record,
                        byte_order::little_endian);
        add_static_tags(line, entry_tail, entry.record, byte_order::little_endian);
        lines.add_line(std::move(line));
    }
}

void add_names(zq_mask_sub& lines, const std::vector<ne_name>& names) {
    for (const ne_name& name : names) {
        lines.add_line(&name == &names.front() ? fmt_string("description: %s", name.text)
                                               : fmt_string("%04x %s", name.ordinal, name.text));
    }
}

} // namespace

owned<zq_view> ne_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const file_offset offset = group.get_shared_data<zq_ne_shared>().header.offset;
    auto page = make_page(area, "ne/header", file, group);
    add_block(*page, 0, fmt_string("* NE header at offset %08x", offset))
        .add_field_lines(header_fields, offset, byte_order::little_endian);
    return page;
}

owned<zq_view> ne_segments_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& ne = group.get_shared_data<zq_ne_shared>();
    auto page = make_page(area, "ne/segments", file, group);
    zq_mask_sub& lines = add_block(*page, 0, fmt_string("* NE segment table at offset %08x", ne.header.segment_table));
    lines.add_line("note: 0 means 65536 for segment size and minalloc");
    for (std::size_t i = 0; i < ne.segments.size(); ++i) {
        const bool data = has(ne.segments[i].flags, ne_segment_flag::data);
        lines.add_line(fmt_string("--- segment %d (%s) ---", i + 1, data ? "data" : "code"));
        lines.add_field_lines(segment_fields, ne.header.segment_table + i * ne_segment_entry_size,
                              byte_order::little_endian);
    }
    return page;
}

owned<zq_view> ne_imports_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& ne = group.get_shared_data<zq_ne_shared>();
    auto page = make_page(area, "ne/imports", file, group);
    zq_mask_sub& lines = add_block(*page, 0,
                                   fmt_string("* NE imported names and module reference table at offset %08x / %08x",
                                              ne.header.imported_names, ne.header.module_references));
    for (std::size_t number = 1; const std::string& name : ne.module_names)
        lines.add_line(fmt_string("%d: %s", number++, name));
    return page;
}

owned<zq_view> ne_entrypoints_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& ne = group.get_shared_data<zq_ne_shared>();
    auto page = make_page(area, "ne/entrypoints", file, group);
    zq_mask_sub& lines = add_block(*page, 0, fmt_string("* NE entrypoint table at offset %08x", ne.header.entry_table));
    for (const ne_entry_bundle& bundle : ne.entry_bundles)
        add_bundle(lines, bundle);
    return page;
}

owned<zq_view> ne_names_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& ne = group.get_shared_data<zq_ne_shared>();
    auto page = make_page(area, "ne/names", file, group);
    zq_mask_sub& lines =
        add_block(*page, 0, fmt_string("* NE resident names table at offset %08x", ne.header.resident_names));
    add_names(lines, ne.resident_names);
    lines.add_line(std::string(separator_length, '-'));
    lines.add_line(fmt_string("* NE non-resident names table at offset %08x", ne.header.nonresident_names));
    add_names(lines, ne.nonresident_names);
    return page;
}

} // namespace zq
