#pragma once
// The opcodes of the Java virtual machine and the operands that follow each.

#include <cstdint>
#include <string_view>

namespace zq {

enum class java_operand_code : std::uint8_t {
    none,
    byte,
    word,
    local,         // the index of a local variable: one byte, two after "wide"
    increment,     // one byte, two after "wide"
    constant,      // a constant-pool index: one byte, two after "wide"
    long_constant, // two bytes
    branch,        // a signed distance from the opcode: two bytes, four after "wide"
    long_branch,   // four bytes
    table_switch,
    lookup_switch,
};

struct java_opcode_entry {
    std::uint8_t opcode = 0;
    std::string_view mnemonic; // empty for an undefined opcode
    java_operand_code first = java_operand_code::none;
    java_operand_code second = java_operand_code::none;
};

inline constexpr std::uint8_t java_wide_prefix = 0xC4;

const java_opcode_entry& java_opcode(std::uint8_t opcode);

} // namespace zq
