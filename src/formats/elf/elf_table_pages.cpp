/*
 * Builds two pages, one listing the symbols and one the relocations of a single ELF section. Each
 * init function takes the parsed file from the group, checks the section's type, then puts a
 * heading and a computed sub on a new page; the sub makes an entry's line from its index. Numbers
 * are shown through edit tags that hold file offsets, while a symbol's names are looked up as its
 * line is made.
 */
#include "formats/elf/elf_pages.h"

#include "formats/common/pages.h"
#include "formats/elf/elf_shared.h"
#include "formats/elf/elf_texts.h"
#include "viewers/lines/computed_sub.h"

namespace zq {
namespace {

constexpr std::uint64_t heading_uid = 0;
constexpr std::uint64_t entries_uid = 1;

// Offsets within a 32-bit symbol entry, after the name index in bytes 0 to 3. A 64-bit entry is
// laid out otherwise, so these hold only behind the is_32bit test.
constexpr file_offset symbol_value_field = 4;
constexpr file_offset symbol_size_field = 8;

// Bytes 4 to 7 are one little-endian dword with the type in its low byte and the symbol index
// above it: 0x00000501 is stored as 01 05 00 00, so the type is 1 and the symbol 5.
constexpr file_offset relocation_type_field = 4;
constexpr file_offset relocation_symbol_field = 5;
constexpr file_offset relocation_addend_field = 8;

std::string named_column(std::uint8_t value, text_table names) {
    const char* name = lookup_text(value, names);
    return name ? fmt_string("%-8s ", name) : fmt_string("? (%d) ", value);
}

// Special names win over the headers, so index 0 gives "*undefined" even when a header 0 exists.
// The result can point into elf, which must outlive it.
std::string_view section_name(const zq_elf_shared& elf, std::uint16_t index) {
    return lookup_text(index, elf_special_sections,
                       index < elf.section_headers.size() ? elf.section_headers[index].name.c_str() : "?");
}

tagged_line symbol_line(zq_streamfile& file, const zq_elf_shared& elf, const elf_section& table, std::uint64_t index) {
    tagged_line line(fmt_string("%04x ", index));
    const std::optional<elf_symbol> symbol = read_elf_symbol(file, elf, table, index);
    if (!symbol)
        return line << "?";
    // Entry 3 of a table at 0x200 with 16-byte entries starts at 0x230, so its value is at 0x234
    // and its size at 0x238.
    const file_offset entry = table.offset + index * elf.symbol_size();
    line << named_column(symbol->binding, elf_symbol_bindings);
    line << named_column(static_cast<std::uint8_t>(symbol->type), elf_symbol_types);
    line << tag_make_edit_dword(entry + symbol_value_field, elf.order) << " ";
    line << tag_make_edit_dword(entry + symbol_size_field, elf.order) << " ";
    line << fmt_string("%-11s ", section_name(elf, symbol->section))
         << read_elf_symbol_name(file, elf, table, *symbol).value_or("?");
    return line;
}

tagged_line relocation_line(file_offset entry, bool has_addend) {
    tagged_line line;
    line << tag_make_edit_dword(entry) << " " << tag_make_edit_word(entry + relocation_symbol_field) << "   ";
    if (has_addend)
        line << tag_make_edit_dword(entry + relocation_addend_field) << " ";
    line << tag_make_edit_byte(entry + relocation_type_field);
    line << "(" << tag_make_desc_byte(entry + relocation_type_field, elf_i386_relocation_types) << ")";
    return line;
}

} // namespace

owned<zq_view> elf_symbol_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                     std::size_t section) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    // The section must be a valid index, since it is used before any test.
    const elf_section& table = elf.section_headers[section];
    if (!elf.is_32bit() || !table.is_symbol_table())
        return nullptr;

    auto page = make_page(area, fmt_string("elf/symbol table %s (%d)", table.name, section), file, group);
    add_block(*page, heading_uid, fmt_string("* ELF symtab at offset %08x", table.offset))
        .add_line("idx  binding  type     value    size     section     name");
    // The captured references lead to the file and the group's shared data, not to locals, so both
    // must live as long as lines are made.
    page->add_sub<zq_computed_sub>(entries_uid, elf_entry_count(file, table, elf.symbol_size()),
                                   [&](std::uint64_t index) { return symbol_line(file, elf, table, index); });
    return page;
}

owned<zq_view> elf_relocation_table_init(const bounds& area, zq_streamfile& file, zq_format_group& group,
                                         std::size_t section) {
    const auto& elf = group.get_shared_data<zq_elf_shared>();
    const elf_section& table = elf.section_headers[section];
    if (!elf.is_i386() || !table.is_relocation_table())
        return nullptr;

    const bool has_addend = table.type == elf_section_type::rela;
    const std::size_t entry_size = table.relocation_size();
    auto page = make_page(area, fmt_string("elf/relocation table %s (%d)", table.name, section), file, group,
                          viewer_capability::edit);
    const std::string title = fmt_string("* ELF relocation table at offset %08x, relocates section %d, symtab %d",
                                         table.offset, table.info, table.link);
    add_block(*page, heading_uid, title)
        .add_line(has_addend ? "destofs  symidx addend   type" : "destofs  symidx type");
    // Captures copies, since entry_size and has_addend are locals of this call.
    page->add_sub<zq_computed_sub>(entries_uid, elf_entry_count(file, table, entry_size),
                                   [=, start = table.offset](std::uint64_t index) {
                                       return relocation_line(start + index * entry_size, has_addend);
                                   });
    return page;
}

} // namespace zq
