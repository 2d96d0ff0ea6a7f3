#pragma once
// The headers of a PE or PE32+ image, and the arithmetic on its relative virtual addresses (rvas).

#include "formats/coff/coff_records.h"

#include <array>

namespace zq {

inline constexpr std::string_view pe_signature{"PE\0\0", 4};

enum class pe_magic : std::uint16_t { pe32 = 0x10b, pe32_plus = 0x20b };

// Places in the table of data directories.
enum class pe_directory_index : std::uint8_t {
    exports = 0,
    imports = 1,
    resources = 2,
    bound_imports = 11,
    delay_imports = 13,
    com_plus = 14,
};
inline constexpr std::size_t pe_directory_count = 16;
inline constexpr std::size_t pe_data_directory_size = 8;

struct pe_data_directory {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;

    bool is_present() const { return rva != 0 && size != 0; }
};

struct pe_headers {
    file_offset header_offset = 0; // of the signature
    coff_file_header coff;
    pe_magic magic{};

    // These stay 0 when the magic is unknown. All directories are read, however many the header announces.
    std::uint32_t entry_rva = 0;
    std::uint64_t image_base = 0;
    std::array<pe_data_directory, pe_directory_count> directories{};

    std::vector<coff_section_header> section_headers;
    section_map sections;  // as loaded at the image base
    section_map file_data; // by rva: only what the file holds of each section

    bool is_pe32() const { return magic == pe_magic::pe32; }
    bool is_pe32_plus() const { return magic == pe_magic::pe32_plus; }
    bool has_known_magic() const { return is_pe32() || is_pe32_plus(); }
    std::size_t pointer_size() const { return is_pe32_plus() ? qword_field : dword_field; }

    file_offset coff_header_offset() const { return header_offset + pe_signature.size(); }
    file_offset optional_header_offset() const { return coff_header_offset() + coff_file_header_size; }
    file_offset directories_offset() const;
    file_offset section_table_offset() const { return optional_header_offset() + coff.optional_header_size; }

    const pe_data_directory& directory(pe_directory_index index) const {
        return directories.at(static_cast<std::size_t>(index));
    }

    address_kind kind_of_addresses() const {
        return is_pe32_plus() ? address_kind::flat64 : address_kind_of(coff.machine);
    }
    Address address_of(std::uint32_t rva) const { return {kind_of_addresses(), image_base + rva}; }
};

pe_headers read_pe_headers(zq_streamfile& file, file_offset header_offset);

// Nothing for an rva outside the file data of every section.
std::optional<file_offset> pe_rva_to_file_offset(const pe_headers& headers, std::uint32_t rva);

// The index of the first section whose name begins with the first eight characters of `name`.
std::optional<std::size_t> pe_section_by_name(const pe_headers& headers, std::string_view name);

} // namespace zq
