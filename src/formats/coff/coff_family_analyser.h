#pragma once
// What the analysers of COFF files and PE images have in common: the processors, and the sections' banners.

#include "formats/coff/coff_records.h"
#include "formats/common/format_analyser.h"

namespace zq {

class coff_family_analyser : public format_analyser {
public:
    void init(zq_streamfile& file, coff_machine machine, address_kind kind, const section_map& sections);

    owned<Assembler> create_assembler() const override;

    // Ends with the highest file data.
    listing_range image_range() const override;

protected:
    // x86 and Alpha; a warning for every other machine.
    owned<AnalyDisassembler> create_analy_disassembler() override;

    // `headers` are those that the section map was made of.
    void add_sections(std::span<const coff_section_header> headers);

private:
    coff_machine machine_{};
};

} // namespace zq
