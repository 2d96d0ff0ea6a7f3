#pragma once
// What the IL disassembler needs of a .NET image: the COM+ runtime header and the metadata streams behind it.

#include "formats/pe/directory_walk.h"

namespace zq {

struct zq_il_metadata_entry {
    std::string name;
    file_offset offset = 0;
    std::uint32_t size = 0;
};

struct zq_pe_il {
    file_offset header_offset = 0;
    std::vector<zq_il_metadata_entry> streams; // those before any damage
    byte_vector user_strings;                  // the "#US" heap
};

// Nothing unless this is a PE32 image with a runtime header whose size agrees with its directory's.
std::optional<zq_pe_il> read_pe_il(zq_streamfile& file, const pe_headers& headers);

// An integer of one, two, four or five bytes. Nothing when it is malformed or cut short.
std::optional<std::uint32_t> read_compressed_uint(byte_reader& in);

// The heap's entry at `index`, escaped to stand between double quotes.
std::optional<std::string> pe_il_user_string(const zq_pe_il& il, std::uint32_t index);
std::optional<std::string> pe_il_token_kind(std::uint32_t token);

} // namespace zq
