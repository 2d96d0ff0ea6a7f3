#include "analyser/adapters/analy_alpha.h"

#include "analyser/analyser.h"
#include "asm/alpha/alpha_disassembler.h"

namespace zq {

owned<Disassembler> AnalyAlphaDisassembler::create_disassembler() const {
    return make<Alphadis>();
}

BranchKind AnalyAlphaDisassembler::branch_kind(const instruction_record& record) const {
    const alpha_opcode_entry& entry = *Alphadis::fields_of(record).entry;
    if (entry.layout == alpha_class::jump)
        return entry.mnemonic == "ret" ? BranchKind::ret : BranchKind::call;
    if (entry.layout != alpha_class::integer_branch)
        return BranchKind::none;
    if (entry.mnemonic == "br")
        return BranchKind::jump;
    return entry.mnemonic == "bsr" ? BranchKind::call : BranchKind::conditional_jump;
}

Address AnalyAlphaDisassembler::branch_target(const instruction_record& record, BranchKind /*kind*/,
                                              target_checking checking) {
    // A jump goes through a register; its value is a hint for the cache, not an address.
    const alpha_instruction& instruction = Alphadis::fields_of(record);
    if (checking == target_checking::off || instruction.entry->layout == alpha_class::jump)
        return invalid_addr;
    const Address target = analyser().address_of_cpu(CpuAddress::flat32(instruction.value));
    return analyser().is_valid_address(target) ? target : invalid_addr;
}

} // namespace zq
