#pragma once
// The opcodes of the .NET intermediate language, in the early edition that still has the annotations.

#include <cstdint>
#include <string_view>

namespace zq {

enum class il_operand_type : std::uint8_t {
    none,
    int8,
    uint8,
    int32,
    int64,
    float32,
    float64,
    short_index, // of a local or an argument
    long_index,
    short_branch, // a signed distance from the end of the instruction
    branch,
    branch_table, // a count, then that many distances
    token,        // of a type, field, method or signature
    string,       // the token of a user string
    annotation8,
    annotation16,
    annotation32,
};

struct il_opcode_entry {
    std::uint8_t opcode = 0;
    std::string_view mnemonic; // empty for an undefined opcode
    il_operand_type operand = il_operand_type::none;
};

// The first byte of the two-byte opcodes.
inline constexpr std::uint8_t il_prefix = 0xFE;

const il_opcode_entry& il_opcode(std::uint8_t opcode);
const il_opcode_entry& il_prefixed_opcode(std::uint8_t second_byte);

// In bytes; for a branch table, those of its count.
std::uint32_t il_operand_size(il_operand_type type);

} // namespace zq
