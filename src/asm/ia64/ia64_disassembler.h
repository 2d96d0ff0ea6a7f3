#pragma once
// The disassembler for IA-64. One record is a 16-byte bundle of three slots; next_in_bundle selects the slot that is
// formatted.

#include "asm/ia64/ia64_decode_tree.h"
#include "asm/record_disassembler.h"

namespace zq {

struct ia64_operand {
    ia64::operand_kind kind = ia64::operand_kind::none;
    std::string_view name;
    std::uint64_t value = 0; // a register's number, an immediate or an address
};

struct ia64_slot {
    static constexpr std::size_t max_operands = 7;

    const ia64_opcode_form* form = nullptr; // null for a reserved encoding
    std::uint8_t step = 1;                  // 2 for an L+X pair
    std::uint8_t predicate = 0;
    std::array<ia64_operand, max_operands> operands; // up to the first of kind none
};

struct ia64_bundle : instruction_record {
    static constexpr std::size_t full_size = 16;
    static constexpr std::size_t slot_count = 3;

    bool valid = false;
    std::size_t size = 0;
    std::array<std::uint8_t, full_size> bytes{};
    std::size_t selected = 0;
    std::array<ia64_slot, slot_count> slots;

    const ia64_slot& selected_slot() const { return slots[selected]; }
};

class IA64Disassembler : public record_disassembler<ia64_bundle> {
public:
    static constexpr object_id_t class_id = make_id("DIS\x04");
    object_id_t object_id() const override { return class_id; }

    ia64_bundle& decode_instruction(byte_span code, CpuAddress address) override;
    bool next_in_bundle(instruction_record& record) const override;
    instruction_limits length_limits() const override;
    std::string_view name() const override { return "IA64/Disassembler"; }

private:
    void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                           std::string_view format) override;
};

} // namespace zq
