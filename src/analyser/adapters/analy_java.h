#pragma once
// The analyser's adapter for Java bytecode.

#include "analyser/adapters/analy_disassembler.h"
#include "asm/java/java_disassembler.h"

namespace zq {

class AnalyJavaDisassembler : public AnalyDisassembler {
public:
    static constexpr object_id_t class_id = make_id("AAS\x04");

    void init(Analyser& analyser, java_callbacks callbacks);

    owned<Disassembler> create_disassembler() const override;
    BranchKind branch_kind(const instruction_record& record) const override;
    Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) override;

    object_id_t object_id() const override { return class_id; }

private:
    void follow_cases(const java_switch_table& cases);

    java_callbacks callbacks_;
};

} // namespace zq
