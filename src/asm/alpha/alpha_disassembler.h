#pragma once
// The disassembler for the DEC Alpha, whose every instruction is one little-endian 32-bit word.

#include "asm/alpha/alpha_opcodes.h"
#include "asm/record_disassembler.h"

namespace zq {

struct alpha_instruction : instruction_record {
    bool valid = false;
    std::size_t size = 0;
    // By layout the literal, displacement, branch target, jump hint or PAL function; for data the word itself.
    std::uint32_t value = 0;
    const alpha_opcode_entry* entry = nullptr; // set when valid
    std::uint8_t ra = alpha_zero_register;
    std::uint8_t rb = alpha_zero_register;
    std::uint8_t rc = alpha_zero_register;
};

class Alphadis : public record_disassembler<alpha_instruction> {
public:
    static constexpr object_id_t class_id = make_id("DIS\x02");
    object_id_t object_id() const override { return class_id; }

    alpha_instruction& decode_instruction(byte_span code, CpuAddress address) override;
    instruction_limits length_limits() const override;
    std::string_view name() const override { return "alpha/disassembler"; }

private:
    void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                           std::string_view format) override;
};

} // namespace zq
