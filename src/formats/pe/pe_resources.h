#pragma once
// The resource directory of a PE or PE32+ image: types, then names, then languages.

#include "formats/pe/directory_walk.h"

namespace zq {

struct pe_resource_data {
    std::uint32_t rva = 0;
    std::uint32_t size = 0;
    std::optional<file_offset> offset; // nothing when the rva is not in the file
};

// A directory, or with `data` a resource.
struct pe_resource_entry {
    std::uint16_t id = 0;
    std::optional<std::string> name; // of a directory, in place of its id
    std::optional<pe_resource_data> data;
    std::uint32_t announced_children = 0;
    std::vector<pe_resource_entry> children; // never read below the third level
};

struct pe_resources : pe_directory_status {
    std::vector<pe_resource_entry> types;
};

std::optional<pe_resources> read_pe_resources(zq_streamfile& file, const pe_headers& headers);

} // namespace zq
