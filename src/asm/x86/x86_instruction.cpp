/*
 * Turns register and segment numbers into their assembly names by indexing constant tables whose
 * order is the processor's own encoding.
 */
#include "asm/x86/x86_instruction.h"

namespace zq {
namespace {

using register_row = std::array<std::string_view, x86_register_count>;

// Numbers 4 to 7 are high bytes here: 4 is ah, not a part of sp.
constexpr register_row byte_registers{"al", "cl", "dl", "bl", "ah", "ch", "dh", "bh"};
constexpr register_row word_registers{"ax", "cx", "dx", "bx", "sp", "bp", "si", "di"};
constexpr register_row dword_registers{"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi"};
constexpr std::array<std::string_view, x86_segment_count> segment_registers{"es", "cs", "ss", "ds", "fs", "gs"};

} // namespace

std::string_view x86_register_name(int number, int size) {
    switch (size) {
    case x86_byte: return byte_registers[number];
    case x86_word: return word_registers[number];
    case x86_dword: return dword_registers[number];
    default: return {};
    }
}

// The segment must not be none, whose -1 has no slot.
std::string_view x86_segment_name(x86_segment segment) {
    return segment_registers[static_cast<std::size_t>(segment)];
}

} // namespace zq
