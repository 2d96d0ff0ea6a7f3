#pragma once
// Encodes a parsed instruction as one given entry of the opcode maps.

#include "asm/x86/x86_opcodes.h"
#include "asm/x86/x86_parser.h"

#include <optional>

namespace zq {

// The bytes that lead the decoder to an entry.
struct x86_opcode_path {
    byte_vector opcode;
    std::optional<std::uint8_t> modrm; // the fields that a group or an x87 escape fixes; the others are 0
};

struct x86_attempt {
    const x86_opcode_entry& entry;
    const x86_opcode_path& path;
    x86_mode setting; // of the code around the instruction
    x86_mode sizes;   // to encode with; where they differ from the setting, a prefix says so
    std::uint32_t address;
};

// Nothing unless each operand fits the entry's in kind, size and value. The mnemonic is not looked at.
std::optional<encoding_candidate> x86_encode(const x86_asm_instruction& instruction, const x86_attempt& attempt);

} // namespace zq
