#pragma once
// The text of x86 operands, in Intel syntax.

#include "asm/instruction_style.h"
#include "asm/x86/x86_instruction.h"

#include <array>
#include <string>
#include <string_view>

namespace zq {

// The word before "ptr" that gives the size of a memory operand.
struct x86_size_keyword {
    std::string_view name;
    std::uint8_t size;
    bool is_float;
};

constexpr std::array<x86_size_keyword, 8> x86_size_keywords{{
    {"byte", x86_byte, false},
    {"word", x86_word, false},
    {"dword", x86_dword, false},
    {"pword", x86_pword, false},
    {"qword", x86_qword, false},
    {"single", x86_dword, true},
    {"double", x86_qword, true},
    {"extended", x86_tbyte, true},
}};

// Appends one operand of the instruction. Immediates and addresses are offered to the symbol hook first.
void x86_operand_text(std::string& out, const x86_instruction& instruction, const x86_operand& operand,
                      instruction_style style);

} // namespace zq
