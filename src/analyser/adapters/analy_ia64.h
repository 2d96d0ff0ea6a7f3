#pragma once
// The analyser's adapter for IA-64 code. It looks at the selected slot of a bundle.

#include "analyser/adapters/analy_disassembler.h"

namespace zq {

class AnalyIA64Disassembler : public AnalyDisassembler {
public:
    static constexpr object_id_t class_id = make_id("AAS\x02");

    owned<Disassembler> create_disassembler() const override;
    BranchKind branch_kind(const instruction_record& record) const override;
    Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) override;
    bool has_64bit_addresses() const override { return true; }

    object_id_t object_id() const override { return class_id; }
};

} // namespace zq
