#pragma once
// The export directory of a PE32 image.

#include "formats/pe/directory_walk.h"

namespace zq {

struct zq_pe_export_function {
    std::uint32_t ordinal = 0;
    std::uint32_t rva = 0;
    std::optional<std::string> name; // nothing for an export by ordinal
};

struct pe_exports : pe_directory_status {
    std::string dll_name;
    std::vector<zq_pe_export_function> functions; // the unnamed ones, and then one for each name
};

std::optional<pe_exports> read_pe_exports(zq_streamfile& file, const pe_headers& headers);

} // namespace zq
