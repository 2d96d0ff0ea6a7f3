#pragma once
// The import directory of a PE or PE32+ image, and the delay-import directory of a PE32 image.

#include "formats/pe/directory_walk.h"

namespace zq {

struct zq_pe_import_function {
    std::size_t library = 0;         // an index into `libraries`
    std::optional<std::string> name; // nothing for an import by ordinal
    std::uint16_t ordinal = 0;       // with a name, the hint
    // Of an import, the rva of its slot in the address table. Of a delay import, what its slot holds: the virtual
    // address of the code that loads it.
    std::uint32_t address = 0;
};

struct pe_imports : pe_directory_status {
    std::vector<std::string> libraries;
    std::vector<zq_pe_import_function> functions;
};

std::optional<pe_imports> read_pe_imports(zq_streamfile& file, const pe_headers& headers);
std::optional<pe_imports> read_pe_delay_imports(zq_streamfile& file, const pe_headers& headers);

} // namespace zq
