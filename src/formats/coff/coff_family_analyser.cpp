#include "formats/coff/coff_family_analyser.h"

#include "analyser/adapters/analy_alpha.h"
#include "analyser/adapters/analy_x86.h"
#include "asm/x86/x86asm.h"
#include "ui/message_box.h"

#include <algorithm>

namespace zq {

void coff_family_analyser::init(zq_streamfile& file, coff_machine machine, address_kind kind,
                                const section_map& sections) {
    machine_ = machine;
    format_analyser::init(file, kind, sections);
}

owned<Assembler> coff_family_analyser::create_assembler() const {
    return is_x86(machine_) ? make<x86asm>(x86_mode32) : nullptr;
}

listing_range coff_family_analyser::image_range() const {
    const Address first = format_analyser::image_range().low;
    return {first, std::max(first, sections().last_address_in_file())};
}

owned<AnalyDisassembler> coff_family_analyser::create_analy_disassembler() {
    switch (machine_) {
    case coff_machine::intel386:
    case coff_machine::intel486:
    case coff_machine::intel586: return make<AnalyX86Disassembler>(*this, analy_x86_flag::none);
    case coff_machine::alpha: return make<AnalyAlphaDisassembler>(*this);
    case coff_machine::r3000:
    case coff_machine::r4000:
    case coff_machine::r10000: warning_box("No disassembler for MIPS!"); return nullptr;
    case coff_machine::power_pc: warning_box("No disassembler for POWER PC!"); return nullptr;
    default: return warn_of_unknown_machine(static_cast<std::uint16_t>(machine_));
    }
}

void coff_family_analyser::add_sections(std::span<const coff_section_header> headers) {
    for (std::size_t i = 0; i < headers.size(); ++i) {
        const coff_section_header& header = headers[i];
        const image_section& section = sections().sections()[i];
        add_section(i + 1, section, {header.virtual_address, header.virtual_size, section.offset, header.raw_size});
    }
}

} // namespace zq
