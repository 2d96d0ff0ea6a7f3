#pragma once
// Everything that is parsed of a PE image, for its pages and its analyser.

#include "formats/pe/pe_exports.h"
#include "formats/pe/pe_il.h"
#include "formats/pe/pe_imports.h"
#include "formats/pe/pe_resources.h"

namespace zq {

struct zq_pe_shared {
    pe_headers headers;
    std::optional<pe_exports> exports;
    std::optional<pe_imports> imports;
    std::optional<pe_imports> delay_imports;
    std::optional<pe_resources> resources;
    std::optional<zq_pe_il> il;
};

zq_pe_shared read_pe(zq_streamfile& file, file_offset header_offset);

} // namespace zq
