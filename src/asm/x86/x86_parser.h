#pragma once
// Reads the text of one x86 instruction, in Intel syntax and lower case.

#include "asm/assembler.h"
#include "asm/x86/x86_instruction.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// A memory operand has the size of its keyword, or 0; its scale counts how often the index is taken.
struct x86_asm_instruction : parsed_instruction {
    bool lock = false;
    x86_repeat rep = x86_repeat::none;
    x86_segment segment = x86_segment::none;
    std::optional<x86_size> address_size; // open unless the memory operand's registers or displacement fix it
    std::string mnemonic;
    std::array<x86_operand, x86_max_operands> op;
};

// Fills a fresh record. Gives the text of the first operand that is not understood, or nothing on success.
[[nodiscard]] std::optional<std::string_view> x86_parse(x86_asm_instruction& instruction, std::string_view text,
                                                        const symbol_resolver& resolver);

} // namespace zq
