#include "formats/elf/elf_shared.h"

#include "formats/common/parsing.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::string_view elf_magic = "\177ELF";
constexpr std::uint8_t msb_encoding = 2;

constexpr std::size_t symbol_size32 = 16;
constexpr std::size_t symbol_size64 = 24;
constexpr std::size_t rel_size = 8;
constexpr std::size_t rela_size = 12;
constexpr std::size_t program_header_size32 = 32;
constexpr std::size_t program_header_size64 = 56;

constexpr std::uint64_t section_writable = 0x1;
constexpr std::uint64_t section_executable = 0x4;
constexpr std::uint64_t section_thread_local = 0x400;
constexpr unsigned symbol_binding_shift = 4;
constexpr unsigned symbol_type_mask = 0xf;

constexpr std::size_t max_section_name = 255;
constexpr std::size_t max_image_section_name = 32;
constexpr std::size_t max_symbol_name = 1024;

// A field that is as wide as the class's addresses.
std::uint64_t read_wide(byte_reader& in, const zq_elf_shared& elf) {
    return elf.is_64bit() ? in.u64() : in.u32();
}

file_offset read_offset(byte_reader& in, const zq_elf_shared& elf) {
    return low_dword(read_wide(in, elf));
}

std::optional<std::string> read_name(const byte_reader& in, const zq_elf_shared& elf, std::size_t string_section,
                                     std::uint32_t index, std::size_t max_length) {
    if (string_section >= elf.section_headers.size())
        return std::nullopt;
    try {
        return in.at(elf.section_headers[string_section].offset + index).string_z(max_length);
    } catch (const truncated_data&) {
        return std::nullopt;
    }
}

void read_header(byte_reader in, zq_elf_shared& elf) {
    elf_header& header = elf.header;
    header.type = elf_file_type{in.u16()};
    header.machine = elf_machine{in.u16()};
    in.skip(dword_field); // version
    header.entry = read_wide(in, elf);
    header.program_table = read_offset(in, elf);
    header.section_table = read_offset(in, elf);
    in.skip(dword_field + word_field); // flags, size of this header
    header.program_header_size = in.u16();
    header.program_header_count = in.u16();
    header.section_header_size = in.u16();
    header.section_header_count = in.u16();
    header.name_section = in.u16();
}

elf_section read_section_header(byte_reader& in, const zq_elf_shared& elf) {
    elf_section section;
    section.name_index = in.u32();
    section.type = elf_section_type{in.u32()};
    section.flags = read_wide(in, elf);
    section.address = read_wide(in, elf);
    section.offset = read_offset(in, elf);
    section.size = read_wide(in, elf);
    section.link = in.u32();
    section.info = in.u32();
    read_wide(in, elf); // alignment
    read_wide(in, elf); // entry size
    return section;
}

void read_section_headers(byte_reader in, zq_elf_shared& elf) {
    while (elf.section_headers.size() < elf.header.section_header_count)
        elf.section_headers.push_back(read_section_header(in, elf));
}

void read_segment_types(byte_reader in, zq_elf_shared& elf) {
    const std::size_t size = elf.is_64bit() ? program_header_size64 : program_header_size32;
    for (auto left = in.count_that_fits(elf.header.program_header_count, size); left > 0; --left)
        elf.segment_types.push_back(in.slice(size).u32());
}

image_section image_section_of(const elf_section& section, const zq_elf_shared& elf) {
    const bool loaded = section.type == elf_section_type::progbits;
    return {.name = section.name.substr(0, max_image_section_name),
            .start = elf.address_of(section.address),
            .size = section.size,
            .offset = section.offset,
            .file_size = loaded ? section.size : 0,
            .writable = (section.flags & section_writable) != 0,
            .code = loaded && (section.flags & section_executable) != 0};
}

// The sections of an object file all lie at address 0. Those that are relocated each get a place of their own, so that
// they can be listed.
void assign_section_addresses(zq_elf_shared& elf) {
    constexpr std::uint64_t first_candidate = 0x10000000;
    constexpr std::uint64_t candidate_step = 0x100000;
    constexpr std::uint64_t highest_address = 0xffffffff;

    section_map taken;
    std::vector<bool> relocated(elf.section_headers.size());
    for (const elf_section& section : elf.section_headers) {
        if (elf_section_is_loaded(section))
            taken.add(image_section_of(section, elf));
        if (section.is_relocation_table() && section.info < relocated.size())
            relocated[section.info] = true;
    }

    std::uint64_t candidate = first_candidate;
    for (std::size_t i = 0; i < elf.section_headers.size(); ++i) {
        elf_section& section = elf.section_headers[i];
        if (!relocated[i] || section.type != elf_section_type::progbits || section.address != 0)
            continue;
        while (candidate < highest_address && taken.section_at(elf.address_of(candidate)))
            candidate += candidate_step;
        if (candidate + section.size < highest_address) {
            section.address = candidate;
            taken.add(image_section_of(section, elf));
        }
    }
}

void map_image(zq_streamfile& file, zq_elf_shared& elf) {
    for (const elf_section& section : elf.section_headers) {
        if (!elf_section_occupies_memory(section))
            continue;
        image_section mapped = image_section_of(section, elf);
        mapped.file_size = std::min(mapped.file_size, elf_entry_count(file, section, byte_field));
        elf.sections.add(std::move(mapped));
    }
}

elf_symbol read_symbol(byte_reader in, const zq_elf_shared& elf) {
    elf_symbol symbol;
    symbol.name_index = in.u32();
    if (elf.is_32bit()) {
        symbol.value = in.u32();
        symbol.size = in.u32();
    }
    const std::uint8_t info = in.u8();
    symbol.binding = info >> symbol_binding_shift;
    symbol.type = static_cast<elf_symbol_type>(info & symbol_type_mask);
    in.skip(byte_field); // visibility
    symbol.section = in.u16();
    if (elf.is_64bit()) {
        symbol.value = in.u64();
        symbol.size = in.u64();
    }
    return symbol;
}

} // namespace

std::size_t elf_section::relocation_size() const {
    return type == elf_section_type::rela ? rela_size : rel_size;
}

bool elf_section_is_loaded(const elf_section& section) {
    return section.type == elf_section_type::progbits && section.address != 0;
}

bool elf_section_occupies_memory(const elf_section& section) {
    // .tbss has an address but takes no room there: the next section begins at the same one.
    const bool is_bss = section.type == elf_section_type::nobits && (section.flags & section_thread_local) == 0;
    return elf_section_is_loaded(section) || (is_bss && section.address != 0);
}

address_kind zq_elf_shared::kind_of_addresses() const {
    if (is_64bit())
        return address_kind::flat64;
    return header.machine == elf_machine::intel_386 ? address_kind::x86_flat32 : address_kind::flat32;
}

// In an object file a symbol's value counts from the start of its section.
Address zq_elf_shared::address_of(const elf_symbol& symbol) const {
    if (header.type != elf_file_type::relocatable)
        return address_of(symbol.value);
    const elf_section* section = section_header(symbol.section);
    return section && elf_section_occupies_memory(*section) ? address_of(section->address + symbol.value)
                                                            : invalid_addr;
}

std::size_t zq_elf_shared::symbol_size() const {
    return is_64bit() ? symbol_size64 : symbol_size32;
}

bool is_elf_file(zq_streamfile& file) {
    return has_signature(file, 0, elf_magic);
}

zq_elf_shared read_elf(zq_streamfile& file) {
    zq_elf_shared elf;
    elf.file_class = elf_class{file.byte_at(elf_magic.size()).value_or(0)};
    if (file.byte_at(elf_magic.size() + 1) == msb_encoding)
        elf.order = byte_order::big_endian;
    if (!elf.is_32bit() && !elf.is_64bit())
        return elf;

    const byte_reader in(file, elf.order);
    read_what_is_there([&] {
        read_header(in.at(elf_ident_size), elf);
        read_segment_types(in.at(elf.header.program_table), elf);
        read_section_headers(in.at(elf.header.section_table), elf);
    });
    for (elf_section& section : elf.section_headers)
        section.name = read_name(in, elf, elf.header.name_section, section.name_index, max_section_name).value_or("?");
    if (elf.is_32bit())
        assign_section_addresses(elf);
    map_image(file, elf);
    return elf;
}

std::uint64_t elf_entry_count(zq_streamfile& file, const elf_section& table, std::size_t entry_size) {
    return byte_reader(file, host_byte_order, table.offset).count_that_fits(table.size / entry_size, entry_size);
}

std::optional<elf_symbol> read_elf_symbol(zq_streamfile& file, const zq_elf_shared& elf, const elf_section& table,
                                          std::uint64_t index) {
    if (index >= elf_entry_count(file, table, elf.symbol_size()))
        return std::nullopt;
    const byte_reader in(file, elf.order, table.offset + index * elf.symbol_size());
    std::optional<elf_symbol> symbol;
    read_what_is_there([&] { symbol = read_symbol(in, elf); });
    return symbol;
}

std::optional<std::string> read_elf_symbol_name(zq_streamfile& file, const zq_elf_shared& elf, const elf_section& table,
                                                const elf_symbol& symbol) {
    return read_name(byte_reader(file, elf.order), elf, table.link, symbol.name_index, max_symbol_name);
}

} // namespace zq
