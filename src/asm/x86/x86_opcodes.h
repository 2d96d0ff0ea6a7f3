#pragma once
// The x86 opcode maps, from the 8086 to the Pentium Pro with x87 and MMX. They drive the decoder and the assembler.

#include "asm/x86/x86_instruction.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zq {

// Where an operand comes from.
enum x86_operand_code : std::uint8_t {
    X86_OPSPEC_NONE,
    X86_OPSPEC_FAR_POINTER,   // an offset and a segment in the code
    X86_OPSPEC_CONTROL_REG,   // ModRM.reg
    X86_OPSPEC_DEBUG_REG,     // ModRM.reg
    X86_OPSPEC_MODRM,         // a general register or memory
    X86_OPSPEC_REG_FIELD,     // the general register ModRM.reg
    X86_OPSPEC_SIGNED_IMM,    // one byte, sign-extended to the operand's size
    X86_OPSPEC_IMM,           // an immediate of the operand's size
    X86_OPSPEC_CONSTANT,      // given by `value`
    X86_OPSPEC_RELATIVE,      // a distance from the end of the instruction
    X86_OPSPEC_MEMORY_ONLY,   // ModRM, which must not name a register
    X86_OPSPEC_DIRECT_MEMORY, // an address in the code, without ModRM
    X86_OPSPEC_MMX_REG,       // ModRM.reg
    X86_OPSPEC_MMX_MODRM,     // an MMX register or memory
    X86_OPSPEC_MMX_RM,        // ModRM.rm, whatever ModRM.mod says
    X86_OPSPEC_RM_REG,        // the general register ModRM.rm, whatever ModRM.mod says
    X86_OPSPEC_FIXED_REG,     // given by `value`
    X86_OPSPEC_SEG_FIELD,     // ModRM.reg
    X86_OPSPEC_FIXED_SEG,     // given by `value`
    X86_OPSPEC_TEST_REG,      // ModRM.reg
    X86_OPSPEC_FPU_RM,        // st(ModRM.rm)
    X86_OPSPEC_FPU_FIXED,     // given by `value`
};

// The size letters of the maps.
enum class x86_letter : std::uint8_t {
    a, // no size to show
    b, // byte
    w, // word
    d, // dword
    q, // qword
    v, // word or dword, by the operand size
    p, // far pointer: a segment and an offset of the operand size
    s, // single-precision float
    l, // double-precision float
    t, // extended-precision float
};

constexpr std::uint8_t size_in_bytes(x86_letter letter, x86_size operand_size) {
    constexpr std::array<std::uint8_t, 2> by_letter[]{
        {0, 0},                 // a
        {x86_byte, x86_byte},   // b
        {x86_word, x86_word},   // w
        {x86_dword, x86_dword}, // d
        {x86_qword, x86_qword}, // q
        {x86_word, x86_dword},  // v
        {x86_dword, x86_pword}, // p
        {x86_dword, x86_dword}, // s
        {x86_qword, x86_qword}, // l
        {x86_tbyte, x86_tbyte}, // t
    };
    return by_letter[static_cast<int>(letter)][static_cast<int>(operand_size)];
}

constexpr std::uint8_t size_in_bytes(x86_size size) {
    return size == x86_size::bits16 ? x86_word : x86_dword;
}

constexpr bool is_float(x86_letter letter) {
    return letter == x86_letter::s || letter == x86_letter::l || letter == x86_letter::t;
}

struct x86_operand_spec {
    x86_operand_code code = X86_OPSPEC_NONE;
    x86_letter letter = x86_letter::a;
    std::uint8_t value = 0; // a fixed register number or a constant
};

// How the walk through the maps goes on from an entry.
enum class x86_escape : std::uint8_t {
    none,     // it ends: at an instruction or, without a mnemonic, at an invalid opcode
    two_byte, // in `next`, by the next byte
    group,    // in `next`, by ModRM.reg
    rm_group, // in `next`, by ModRM.rm
    x87,      // in `next` by ModRM.reg: among its first eight entries for memory, its last eight for registers
};

struct x86_opcode_entry {
    std::string_view mnemonic;
    std::array<x86_operand_spec, x86_max_operands> operands;
    x86_escape escape = x86_escape::none;
    const x86_opcode_entry* next = nullptr;
    bool is_reserved = false; // decoded as the processor runs it, but never assembled: another entry is the one to use
};

constexpr std::size_t x86_map_size = 256;
constexpr std::size_t x86_group_size = 8;

// Every other map is reached from this one. Prefix bytes are invalid entries.
extern const std::array<x86_opcode_entry, x86_map_size> x86_one_byte_map;

// Ends the mnemonics that are spelt with w at a 16-bit operand size and with d at a 32-bit one.
constexpr std::string_view x86_size_placeholder = "%c";

constexpr char mnemonic_suffix(x86_size operand_size) {
    return operand_size == x86_size::bits16 ? 'w' : 'd';
}

} // namespace zq
