#include "formats/coff/coff_fields.h"

#include "formats/coff/coff_records.h"

namespace zq {
namespace {

constexpr text_table_row machines[] = {
    {0x0000, "generic"},      {0x014c, "Intel 386"},   {0x014d, "Intel 486"},   {0x014e, "Intel 586"},
    {0x0160, "R3000(be)"},    {0x0162, "R3000"},       {0x0166, "R4000"},       {0x0168, "R10000"},
    {0x0184, "Alpha AXP"},    {0x01a2, "Hitachi SH3"}, {0x01a6, "Hitachi SH4"}, {0x01c0, "ARM"},
    {0x01f0, "Power PC"},     {0x0200, "Intel IA64"},  {0x0266, "MIPS16"},      {0x0268, "Motorola 68k"},
    {0x0284, "Alpha AXP 64"}, {0x0366, "MIPSf"},       {0x0466, "MIPS16f"},     {0x8664, "AMD Hammer"},
};

constexpr text_table_row file_characteristics[] = {
    {flags_title, "COFF - file characteristics"},
    {0, "[00] relocations stripped"},
    {1, "[01] file is executable"},
    {2, "[02] line numbers stripped"},
    {3, "[03] local symbols stripped"},
    {4, "[04] aggressively trim working set"},
    {5, "[05] * reserved"},
    {6, "[06] * reserved"},
    {7, "[07] low bytes of machine word are reversed"},
    {8, "[08] 32 bit machine"},
    {9, "[09] debugging information stripped"},
    {10, "[10] run from swap if image on removable media"},
    {11, "[11] run from swap if image is on net"},
    {12, "[12] system file"},
    {13, "[13] file is dynamic link library (dll)"},
    {14, "[14] single processor (UP) only"},
    {15, "[15] high bytes of machine word are reversed"},
};

constexpr text_table_row section_characteristics[] = {
    {flags_title, "COFF - section characteristics"},
    {0, "[00] * reserved"},
    {1, "[01] * reserved"},
    {2, "[02] * reserved"},
    {3, "[03] * reserved"},
    {4, "[04] * reserved"},
    {5, "[05] code"},
    {6, "[06] initialized"},
    {7, "[07] uninitialized"},
    {8, "[08] * reserved"},
    {9, "[09] * reserved"},
    {10, "[10] * reserved"},
    {11, "[11] link remove"},
    {12, "[12] comdat"},
    {13, "[13] * reserved"},
    {14, "[14] * reserved (obsolete - protected)"},
    {15, "[15] fardata"},
    {16, "[16] * reserved (obsolete - sysheap)"},
    {17, "[17] purgeable/16bit ?"},
    {18, "[18] locked"},
    {19, "[19] preload"},
    {20, "[20] * reserved"},
    {21, "[21] * reserved"},
    {22, "[22] * reserved"},
    {23, "[23] * reserved"},
    {24, "[24] extended relocations"},
    {25, "[25] discardable"},
    {26, "[26] not cachable"},
    {27, "[27] not pageable"},
    {28, "[28] shareable"},
    {29, "[29] executable"},
    {30, "[30] readable"},
    {31, "[31] writable"},
};

constexpr field_mask_entry file_header[] = {
    {"machine", {tag_make_edit_word(0x00), " ", tag_make_desc_word(0x00, machines)}},
    {"number of sections", {tag_make_edit_word(0x02)}},
    {"time-date stamp", {tag_make_edit_time(0x04)}},
    {"pointer to symbol table", {tag_make_edit_dword(0x08)}},
    {"number of symbols", {tag_make_edit_dword(0x0c)}},
    {"size of optional header", {tag_make_edit_word(0x10)}},
    {"characteristics", {tag_make_edit_word(0x12), " ", tag_make_flags(0x12, word_field, file_characteristics)}},
};

constexpr field_mask_entry optional_header[] = {
    {"major linker version", {tag_make_edit_byte(0x02)}}, {"minor linker version", {tag_make_edit_byte(0x03)}},
    {"size of code", {tag_make_edit_dword(0x04)}},        {"size of data", {tag_make_edit_dword(0x08)}},
    {"size of bss", {tag_make_edit_dword(0x0c)}},         {"entry point", {tag_make_edit_dword(0x10)}},
    {"code base", {tag_make_edit_dword(0x14)}},           {"data base", {tag_make_edit_dword(0x18)}},
};

constexpr field_mask_entry section_header[] = {
    {"name", {repeated(tag_make_edit_char(0x00), coff_section_name_size)}},
    {"virtual size", {tag_make_edit_dword(0x08)}},
    {"virtual address", {tag_make_edit_dword(0x0c)}},
    {"size", {tag_make_edit_dword(0x10)}},
    {"offset", {tag_make_edit_dword(0x14)}},
    {"relocation table offset", {tag_make_edit_dword(0x18)}},
    {"line number table offset", {tag_make_edit_dword(0x1c)}},
    {"relocation count", {tag_make_edit_word(0x20)}},
    {"line number count", {tag_make_edit_word(0x22)}},
    {"characteristics", {tag_make_edit_dword(0x24), " ", tag_make_flags(0x24, dword_field, section_characteristics)}},
};

} // namespace

void add_coff_file_header(zq_mask_sub& lines, file_offset offset) {
    lines.add_field_lines(file_header, offset, byte_order::little_endian);
}

void add_coff_optional_header(zq_mask_sub& lines, file_offset offset, text_table magics, bool supported) {
    const field_mask_entry magic{"optional magic", {tag_make_edit_word(0x00), " ", tag_make_desc_word(0x00, magics)}};
    lines.add_line(make_field_line(magic, offset, byte_order::little_endian));
    if (supported) {
        lines.add_field_lines(optional_header, offset, byte_order::little_endian);
        return;
    }
    lines.add_line("-------------------------------------------------------------------------");
    lines.add_line("Unsupported optional magic ! If you get this message in an original");
    lines.add_line("(unmodified) file, please contact us (see help).");
}

void add_coff_section_header(zq_mask_sub& lines, file_offset table_offset, std::size_t index) {
    lines.add_field_lines(section_header, table_offset + index * coff_section_header_size, byte_order::little_endian);
}

} // namespace zq
