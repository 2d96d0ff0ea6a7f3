#pragma once
// The assembler for 16- and 32-bit x86 code: everything that x86dis decodes, except instructions with MMX registers.

#include "asm/assembler.h"
#include "asm/x86/x86_instruction.h"

namespace zq {

class x86asm : public Assembler {
public:
    void init(x86_mode mode);
    void set_mode(x86_mode mode) { mode_ = mode; }

    [[nodiscard]] std::unique_ptr<parsed_instruction> parse_instruction(std::string_view text) override;
    // The candidates come in the order of the opcode maps. None has a prefix that changes nothing.
    [[nodiscard]] std::vector<encoding_candidate> encode_instruction(const parsed_instruction& instruction,
                                                                     CpuAddress address) override;
    std::string_view name() const override { return "x86asm"; }

private:
    x86_mode mode_;
};

} // namespace zq
