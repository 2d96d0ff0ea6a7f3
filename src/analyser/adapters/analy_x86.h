#pragma once
// The analyser's adapter for x86 code.

#include "analyser/adapters/analy_disassembler.h"
#include "analyser/model/location.h"
#include "core/flag_set.h"

#include <cstdint>

namespace zq {

struct x86_operand;

// Stored in state files.
enum class analy_x86_flag : std::uint32_t {
    none = 0, // flat 32-bit code
    code16 = 1,
    segmented = 2, // 16:16 addresses
    flat64 = 4,
    vxd_calls = 8,
};
template <> inline constexpr bool is_flag_set<analy_x86_flag> = true;

class AnalyX86Disassembler : public AnalyDisassembler {
public:
    static constexpr object_id_t class_id = make_id("AAS\x01");

    void init(Analyser& analyser, analy_x86_flag flags);

    owned<Disassembler> create_disassembler() const override;
    BranchKind branch_kind(const instruction_record& record) const override;
    Address branch_target(const instruction_record& record, BranchKind kind, target_checking checking) override;
    void examine_operands(const instruction_record& record) override;

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    Address create_address(std::uint16_t segment, std::uint32_t offset) const;

    // Where a memory operand or a far pointer points; invalid for other operands.
    Address pointer_of(const x86_operand& operand) const;

    void refer_to(Address target, const x86_operand& operand, XrefKind kind);

    analy_x86_flag flags_ = analy_x86_flag::none;
};

} // namespace zq
