#include "analyser/adapters/analy_il.h"

namespace zq {

void AnalyILDisassembler::init(Analyser& analyser, il_callbacks callbacks) {
    AnalyDisassembler::init(analyser);
    callbacks_ = std::move(callbacks);
}

owned<Disassembler> AnalyILDisassembler::create_disassembler() const {
    return make<ILDisassembler>(callbacks_);
}

BranchKind AnalyILDisassembler::branch_kind(const instruction_record& /*record*/) const {
    return BranchKind::none;
}

Address AnalyILDisassembler::branch_target(const instruction_record& /*record*/, BranchKind /*kind*/,
                                           target_checking /*checking*/) {
    return invalid_addr;
}

} // namespace zq
