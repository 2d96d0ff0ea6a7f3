#include "analyser/adapters/analy_ia64.h"

#include "analyser/analyser.h"
#include "asm/ia64/ia64_disassembler.h"

namespace zq {

owned<Disassembler> AnalyIA64Disassembler::create_disassembler() const {
    return make<IA64Disassembler>();
}

BranchKind AnalyIA64Disassembler::branch_kind(const instruction_record& record) const {
    const ia64_slot& slot = IA64Disassembler::fields_of(record).selected_slot();
    if (!slot.form)
        return BranchKind::none;
    const std::string& mnemonic = slot.form->mnemonic;
    const bool always = slot.predicate == 0;
    if (mnemonic.starts_with("br.call"))
        return BranchKind::call;
    if (mnemonic.starts_with("br.cond"))
        return always ? BranchKind::jump : BranchKind::conditional_jump;
    return mnemonic.starts_with("br.ret") && always ? BranchKind::ret : BranchKind::none;
}

Address AnalyIA64Disassembler::branch_target(const instruction_record& record, BranchKind /*kind*/,
                                             target_checking /*checking*/) {
    for (const ia64_operand& operand : IA64Disassembler::fields_of(record).selected_slot().operands) {
        if (operand.kind == ia64::operand_kind::target)
            return analyser().address_of_cpu(CpuAddress::flat64(operand.value));
    }
    return invalid_addr;
}

} // namespace zq
