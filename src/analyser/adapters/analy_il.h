#pragma once
// The analyser's adapter for .NET IL, which is decoded straight through: no instruction counts as a branch.

#include "analyser/adapters/analy_disassembler.h"
#include "asm/il/il_disassembler.h"

namespace zq {

class AnalyILDisassembler : public AnalyDisassembler {
public:
    static constexpr object_id_t class_id = make_id("AAS\x03");

    void init(Analyser& analyser, il_callbacks callbacks);

    owned<Disassembler> create_disassembler() const override;
    BranchKind branch_kind(const instruction_record& record) const override;
    Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) override;

    object_id_t object_id() const override { return class_id; }

private:
    il_callbacks callbacks_;
};

} // namespace zq
