#include "formats/coff/coff_analyser.h"

namespace zq {

void CoffAnalyser::init(const zq_coff_shared& coff, zq_streamfile& file) {
    coff_ = &coff;
    coff_family_analyser::init(file, coff.header.machine, address_kind_of(coff.header.machine), coff.sections);
}

void CoffAnalyser::begin_analysis() {
    const Address entry = initial_address();
    queue_address(entry, entry);
    add_sections(coff_->section_headers);
    add_entry_banner(entry, coff_->header.is_library ? ";  library entry point" : ";  program entry point");
    Analyser::begin_analysis();
}

} // namespace zq
