#pragma once
// The analyser's adapter for Alpha code.

#include "analyser/adapters/analy_disassembler.h"

namespace zq {

class AnalyAlphaDisassembler : public AnalyDisassembler {
public:
    static constexpr object_id_t class_id = make_id("AAS\0");

    owned<Disassembler> create_disassembler() const override;
    BranchKind branch_kind(const instruction_record& record) const override;
    Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) override;

    object_id_t object_id() const override { return class_id; }
};

} // namespace zq
