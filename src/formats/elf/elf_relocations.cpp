#include "formats/elf/elf_relocations.h"

#include "formats/common/parsing.h"
#include "formats/common/work_allowance.h"

namespace zq {
namespace {

struct relocation {
    std::uint32_t offset; // in the relocated section
    elf_relocation_type type;
    std::uint32_t symbol;
    std::optional<std::uint32_t> addend; // without one, the site holds it
};

relocation read_relocation(byte_reader& in, const elf_section& table) {
    constexpr std::size_t symbol_index_size = 3;
    return {
        .offset = in.u32(),
        .type = elf_relocation_type{in.u8()},
        .symbol = static_cast<std::uint32_t>(in.integer(symbol_index_size)),
        .addend = table.type == elf_section_type::rela ? std::optional(in.u32()) : std::nullopt,
    };
}

class relocation_reader {
public:
    relocation_reader(zq_streamfile& file, const zq_elf_shared& elf, zq_elf32_reloc_file& layer)
        : file_(file), elf_(elf), layer_(layer), allowance_(file) {}

    void read_table(const elf_section& table);

private:
    void add(const relocation& reloc, const elf_section& section, const elf_section& symbols);
    Address address_of_symbol(const elf_section& symbols, std::uint32_t index) const;

    zq_streamfile& file_;
    const zq_elf_shared& elf_;
    zq_elf32_reloc_file& layer_;
    work_allowance allowance_;
};

void relocation_reader::read_table(const elf_section& table) {
    const elf_section* section = elf_.section_header(table.info);
    const elf_section* symbols = elf_.section_header(table.link);
    if (!section || !elf_section_is_loaded(*section) || !symbols || !symbols->is_symbol_table())
        return;
    const std::uint64_t count = elf_entry_count(file_, table, table.relocation_size());
    if (!allowance_.spend(count * table.relocation_size()))
        return;
    byte_reader in(file_, elf_.order, table.offset);
    for (std::uint64_t i = 0; i < count && !layer_.is_full(); ++i)
        add(read_relocation(in, table), *section, *symbols);
}

void relocation_reader::add(const relocation& reloc, const elf_section& section, const elf_section& symbols) {
    const bool relative = reloc.type == elf_relocation_type::relative32;
    if (!relative && reloc.type != elf_relocation_type::absolute32)
        return;
    if (file_offset{reloc.offset} + dword_field > elf_entry_count(file_, section, byte_field))
        return;
    const Address target = address_of_symbol(symbols, reloc.symbol);
    if (!target.is_valid())
        return;

    const file_offset site = section.offset + reloc.offset;
    const std::uint32_t addend = reloc.addend ? *reloc.addend : byte_reader(file_, elf_.order, site).u32();
    const std::uint64_t origin = relative ? section.address + reloc.offset : 0;
    layer_.add_reloc(site, {low_dword(target.value() + addend - origin)});
}

Address relocation_reader::address_of_symbol(const elf_section& symbols, std::uint32_t index) const {
    const std::optional<elf_symbol> symbol = read_elf_symbol(file_, elf_, symbols, index);
    return symbol ? elf_.address_of(*symbol) : invalid_addr;
}

} // namespace

void zq_elf32_reloc_file::patch_window(const zq_elf32_reloc_entry& reloc, reloc_window& window) {
    put_in_window(window, dword_field, reloc.value);
}

owned<zq_elf32_reloc_file> elf_read_relocations(zq_streamfile& file, const zq_elf_shared& elf) {
    if (!elf.is_i386() || elf.header.type != elf_file_type::relocatable || elf.sections.sections().empty())
        return nullptr;
    auto layer = make<zq_elf32_reloc_file>(file);
    relocation_reader reader(file, elf, *layer);
    read_what_is_there([&] {
        for (const elf_section& table : elf.section_headers) {
            if (table.is_relocation_table())
                reader.read_table(table);
        }
    });
    return layer;
}

} // namespace zq
