#pragma once
// An ELF file of either class and byte order as a plain record, and the reading of its symbols.

#include "core/streams/byte_reader.h"
#include "formats/common/section_map.h"

#include <optional>
#include <string>
#include <vector>

namespace zq {

// These hold whatever the file says, also values that have no name here.
enum class elf_class : std::uint8_t { bits32 = 1, bits64 = 2 };
enum class elf_file_type : std::uint16_t { relocatable = 1, executable = 2, shared_object = 3 };
enum class elf_machine : std::uint16_t { intel_386 = 3, ia64 = 50 };
enum class elf_section_type : std::uint32_t { progbits = 1, symtab = 2, rela = 4, nobits = 8, rel = 9, dynsym = 11 };
enum class elf_symbol_type : std::uint8_t { none = 0, object = 1, function = 2 };

inline constexpr std::size_t elf_ident_size = 16;

struct elf_header {
    elf_file_type type{};
    elf_machine machine{};
    std::uint64_t entry = 0;
    file_offset program_table = 0;
    file_offset section_table = 0;
    std::uint16_t program_header_size = 0;
    std::uint16_t program_header_count = 0;
    std::uint16_t section_header_size = 0;
    std::uint16_t section_header_count = 0;
    std::uint16_t name_section = 0;
};

struct elf_section {
    std::string name; // "?" when it cannot be read
    std::uint32_t name_index = 0;
    elf_section_type type{};
    std::uint64_t flags = 0;
    std::uint64_t address = 0; // in a 32-bit object file, one that we made up
    file_offset offset = 0;
    std::uint64_t size = 0;
    std::uint32_t link = 0;
    std::uint32_t info = 0;

    bool is_symbol_table() const { return type == elf_section_type::symtab || type == elf_section_type::dynsym; }
    bool is_relocation_table() const { return type == elf_section_type::rel || type == elf_section_type::rela; }
    // Of an entry of a relocation table in a 32-bit file.
    std::size_t relocation_size() const;
};

bool elf_section_is_loaded(const elf_section& section);
bool elf_section_occupies_memory(const elf_section& section);

struct elf_symbol {
    std::uint32_t name_index = 0;
    std::uint64_t value = 0;
    std::uint64_t size = 0;
    std::uint8_t binding = 0;
    elf_symbol_type type{};
    std::uint16_t section = 0;
};

struct zq_elf_shared {
    elf_class file_class{};
    byte_order order = byte_order::little_endian;
    elf_header header;
    // As many of each as the file holds.
    std::vector<elf_section> section_headers;
    std::vector<std::uint32_t> segment_types;
    // The sections that occupy memory, in the order of their headers.
    section_map sections;

    bool is_32bit() const { return file_class == elf_class::bits32; }
    bool is_64bit() const { return file_class == elf_class::bits64; }
    // The only kind of file whose relocations are understood.
    bool is_i386() const {
        return is_32bit() && order == byte_order::little_endian && header.machine == elf_machine::intel_386;
    }
    // Null for an index that names none.
    const elf_section* section_header(std::size_t index) const {
        return index < section_headers.size() ? &section_headers[index] : nullptr;
    }
    address_kind kind_of_addresses() const;
    Address address_of(std::uint64_t value) const { return {kind_of_addresses(), value}; }
    // Invalid for a symbol of an object file whose section has no address.
    Address address_of(const elf_symbol& symbol) const;
    std::size_t symbol_size() const;
};

bool is_elf_file(zq_streamfile& file);

// Gives as much as the file holds.
zq_elf_shared read_elf(zq_streamfile& file);

// How many whole entries of a table section lie in the file.
std::uint64_t elf_entry_count(zq_streamfile& file, const elf_section& table, std::size_t entry_size);

// Nothing for an entry beyond the end of the table or the file.
std::optional<elf_symbol> read_elf_symbol(zq_streamfile& file, const zq_elf_shared& elf, const elf_section& table,
                                          std::uint64_t index);
// Nothing when it cannot be read.
std::optional<std::string> read_elf_symbol_name(zq_streamfile& file, const zq_elf_shared& elf, const elf_section& table,
                                                const elf_symbol& symbol);

} // namespace zq
