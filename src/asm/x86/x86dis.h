#pragma once
// The disassembler for 16- and 32-bit x86 code. Its records are x86_instruction.

#include "asm/record_disassembler.h"
#include "asm/x86/x86_instruction.h"

#include <array>
#include <string>

namespace zq {

class x86dis : public record_disassembler<x86_instruction> {
public:
    static constexpr object_id_t class_id = make_id("DIS\x01");

    void init(x86_mode mode);
    void set_mode(x86_mode mode) { mode_ = mode; }

    x86_instruction& decode_instruction(byte_span code, CpuAddress address) override;
    instruction_limits length_limits() const override;
    std::string_view name() const override { return "x86/Disassembler"; }

    object_id_t object_id() const override { return class_id; }
    [[nodiscard]] int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

    // With its size letter filled in. The text may lie in `buffer`.
    static std::string_view spelt_mnemonic(const x86_instruction& instruction, std::string& buffer);

protected:
    void write_instruction(std::string& out, const instruction_record& record, instruction_style style,
                           std::string_view format) override;

private:
    x86_mode mode_;
    // Kept between calls for the sake of their memory.
    std::string mnemonic_text_;
    std::array<std::string, x86_max_operands> operand_texts_;
};

} // namespace zq
