#include "formats/elf/elf_pages.h"

#include "formats/common/pages.h"
#include "formats/elf/elf_shared.h"
#include "formats/elf/elf_texts.h"

namespace zq {
namespace {

constexpr unsigned magic_bytes = 4;
constexpr unsigned reserved_bytes = 7;

constexpr field_mask_entry ident_fields[] = {
    {"ident"},
    {"    magic",
     {repeated(tag_make_edit_byte(0x00), magic_bytes, " "), " = ", repeated(tag_make_edit_char(0x00), magic_bytes)}},
    {"    class", {tag_make_edit_byte(0x04), " (", tag_make_desc_byte(0x04, elf_classes), ")"}},
    {"    data", {tag_make_edit_byte(0x05), " (", tag_make_desc_byte(0x05, elf_data_encodings), ")"}},
    {"    version", {tag_make_edit_byte(0x06)}},
    {"    OS ABI", {tag_make_edit_byte(0x07), " (", tag_make_desc_byte(0x07, elf_os_abis), ")"}},
    {"    version", {tag_make_edit_byte(0x08)}},
    {"    reserved", {repeated(tag_make_edit_byte(0x09), reserved_bytes, " ")}},
};

constexpr field_mask_entry header_fields32[] = {
    {"type", {tag_make_edit_word(0x10), " (", tag_make_desc_word(0x10, elf_file_types), ")"}},
    {"machine", {tag_make_edit_word(0x12), " (", tag_make_desc_word(0x12, elf_machines), ")"}},
    {"version", {tag_make_edit_dword(0x14)}},
    {"entrypoint", {tag_make_edit_dword(0x18)}},
    {"program header offset", {tag_make_edit_dword(0x1c)}},
    {"section header offset", {tag_make_edit_dword(0x20)}},
    {"flags", {tag_make_edit_dword(0x24)}},
    {"elf header size", {tag_make_edit_word(0x28)}},
    {"program header entry size", {tag_make_edit_word(0x2a)}},
    {"program header count", {tag_make_edit_word(0x2c)}},
    {"section header entry size", {tag_make_edit_word(0x2e)}},
    {"section header count", {tag_make_edit_word(0x30)}},
    {"section header strtab section index", {tag_make_edit_word(0x32)}},
};

constexpr field_mask_entry header_fields64[] = {
    {"type", {tag_make_edit_word(0x10), " (", tag_make_desc_word(0x10, elf_file_types), ")"}},
    {"machine", {tag_make_edit_word(0x12), " (", tag_make_desc_word(0x12, elf_machines), ")"}},
    {"version", {tag_make_edit_dword(0x14)}},
    {"entrypoint", {tag_make_edit_qword(0x18)}},
    {"program header offset", {tag_make_edit_qword(0x20)}},
    {"section header offset", {tag_make_edit_qword(0x28)}},
    {"flags", {tag_make_edit_dword(0x30)}},
    {"elf header size", {tag_make_edit_word(0x34)}},
    {"program header entry size", {tag_make_edit_word(0x36)}},
    {"program header count", {tag_make_edit_word(0x38)}},
    {"section header entry size", {tag_make_edit_word(0x3a)}},
    {"section header count", {tag_make_edit_word(0x3c)}},
    {"section header strtab section index", {tag_make_edit_word(0x3e)}},
};

constexpr field_mask_entry section_fields32[] = {
    {"name string index", {tag_make_edit_dword(0x00)}},
    {"type", {tag_make_edit_dword(0x04), " (", tag_make_desc_dword(0x04, elf_section_types), ")"}},
    {"flags", {tag_make_edit_dword(0x08), " ", tag_make_flags(0x08, dword_field, elf_section_flags)}},
    {"address", {tag_make_edit_dword(0x0c)}},
    {"offset", {tag_make_edit_dword(0x10)}},
    {"size", {tag_make_edit_dword(0x14)}},
    {"link", {tag_make_edit_dword(0x18)}},
    {"info", {tag_make_edit_dword(0x1c)}},
    {"alignment", {tag_make_edit_dword(0x20)}},
    {"entsize", {tag_make_edit_dword(0x24)}},
};

constexpr field_mask_entry section_fields64[] = {
    {"name string index", {tag_make_edit_dword(0x00)}},
    {"type", {tag_make_edit_dword(0x04), " (", tag_make_desc_dword(0x04, elf_section_types), ")"}},
    {"flags", {tag_make_edit_qword(0x08), " ", tag_make_flags(0x08, qword_field, elf_section_flags)}},
    {"address", {tag_make_edit_qword(0x10)}},
    {"offset", {tag_make_edit_qword(0x18)}},
    {"size", {tag_make_edit_qword(0x20)}},
    {"link", {tag_make_edit_dword(0x28)}},
    {"info", {tag_make_edit_dword(0x2c)}},
    {"alignment", {tag_make_edit_qword(0x30)}},
    {"entsize", {tag_make_edit_qword(0x38)}},
};

constexpr field_mask_entry segment_fields32[] = {
    {"type", {tag_make_edit_dword(0x00), " (", tag_make_desc_dword(0x00, elf_segment_types), ")"}},
    {"offset", {tag_make_edit_dword(0x04)}},
    {"virtual address", {tag_make_edit_dword(0x08)}},
    {"physical address", {tag_make_edit_dword(0x0c)}},
    {"in file size", {tag_make_edit_dword(0x10)}},
    {"in memory size", {tag_make_edit_dword(0x14)}},
    {"flags", {tag_make_edit_dword(0x18), " ", tag_make_flags(0x18, dword_field, elf_segment_flags)}},
    {"alignment", {tag_make_edit_dword(0x1c)}},
};

constexpr field_mask_entry segment_fields64[] = {
    {"type", {tag_make_edit_dword(0x00), " (", tag_make_desc_dword(0x00, elf_segment_types), ")"}},
    {"flags", {tag_make_edit_dword(0x04), " ", tag_make_flags(0x04, dword_field, elf_segment_flags)}},
    {"offset", {tag_make_edit_qword(0x08)}},
    {"virtual address", {tag_make_edit_qword(0x10)}},
    {"physical address", {tag_make_edit_qword(0x18)}},
    {"in file size", {tag_make_edit_qword(0x20)}},
    {"in memory size", {tag_make_edit_qword(0x28)}},
    {"alignment", {tag_make_edit_qword(0x30)}},
};

} // namespace

owned<zq_view> elf_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    auto page = make_page(area, "elf/header", file, group, viewer_capability::edit);
    zq_mask_sub& lines = add_block(*page, 0, "* ELF header at offset 00000000");
    lines.add_field_lines(ident_fields, 0, elf.order);
    if (elf.is_32bit() || elf.is_64bit())
        lines.add_field_lines(elf.is_64bit() ? header_fields64 : header_fields32, 0, elf.order);
    return page;
}

owned<zq_view> elf_section_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    auto page = make_page(area, "elf/section headers", file, group, viewer_capability::edit);
    add_block(*page, 0, fmt_string("* ELF section headers at offset %08x", elf.header.section_table));
    for (std::size_t i = 0; i < elf.section_headers.size(); ++i) {
        add_folded_block(*page, i, fmt_string("section %d: %s", i, elf.section_headers[i].name))
            .add_field_lines(elf.is_64bit() ? section_fields64 : section_fields32,
                             elf.header.section_table + i * elf.header.section_header_size, elf.order);
    }
    return page;
}

owned<zq_view> elf_program_headers_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    auto page = make_page(area, "elf/program headers", file, group, viewer_capability::edit);
    add_block(*page, 0, fmt_string("* ELF program headers at offset %08x", elf.header.program_table));
    for (std::size_t i = 0; i < elf.segment_types.size(); ++i) {
        const char* type = lookup_text(elf.segment_types[i], elf_segment_types, "?");
        add_folded_block(*page, i, fmt_string("entry %d (%s)", i, type))
            .add_field_lines(elf.is_64bit() ? segment_fields64 : segment_fields32,
                             elf.header.program_table + i * elf.header.program_header_size, elf.order);
    }
    return page;
}

} // namespace zq
