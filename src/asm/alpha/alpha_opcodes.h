#pragma once
// The Alpha instruction set: the major opcodes, the function codes below them, and the register names.

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

// Which fields of the word are operands, and how they are printed.
enum class alpha_class : std::uint8_t {
    data,
    integer_operate,
    floating_operate,
    integer_memory,
    floating_memory,
    floating_to_integer,
    integer_to_floating,
    integer_branch,
    floating_branch,
    jump,
    pal_call,
};

struct alpha_opcode_entry {
    std::uint32_t code = 0; // the function code, or the major opcode where that has no functions
    std::string mnemonic;
    alpha_class layout = alpha_class::data;
};

// Null when the opcode or the function code of `word` is not assigned.
const alpha_opcode_entry* find_alpha_opcode(std::uint32_t word);

// Register indexes: the integer registers, then the floating-point registers, then a mark for "a literal instead".
inline constexpr std::uint8_t alpha_zero_register = 31;
inline constexpr std::uint8_t alpha_first_floating_register = 32;
inline constexpr std::uint8_t alpha_literal = 64;

std::string_view alpha_register_name(std::uint8_t index);

} // namespace zq
