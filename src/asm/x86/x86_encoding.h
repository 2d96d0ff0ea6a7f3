#pragma once
// The parts of x86 machine code that the decoder and the assembler share: prefixes, ModRM, SIB and branch distances.

#include "asm/x86/x86_instruction.h"

#include <array>
#include <cstdint>
#include <limits>

namespace zq {

enum x86_prefix : std::uint8_t {
    x86_prefix_es = 0x26,
    x86_prefix_cs = 0x2e,
    x86_prefix_ss = 0x36,
    x86_prefix_ds = 0x3e,
    x86_prefix_fs = 0x64,
    x86_prefix_gs = 0x65,
    x86_prefix_operand_size = 0x66,
    x86_prefix_address_size = 0x67,
    x86_prefix_lock = 0xf0,
    x86_prefix_repnz = 0xf2,
    x86_prefix_repz = 0xf3,
};

// A ModRM byte (mod, reg, rm) and a SIB byte (scale, index, base) are both cut 2:3:3.
constexpr int x86_field_bits = 3;
constexpr int x86_field_mask = (1 << x86_field_bits) - 1;

constexpr std::uint8_t top_field(std::uint8_t byte) {
    return byte >> 2 * x86_field_bits;
}
constexpr std::uint8_t middle_field(std::uint8_t byte) {
    return byte >> x86_field_bits & x86_field_mask;
}
constexpr std::uint8_t low_field(std::uint8_t byte) {
    return byte & x86_field_mask;
}
constexpr std::uint8_t join_fields(int top, int middle, int low) {
    return static_cast<std::uint8_t>(top << 2 * x86_field_bits | middle << x86_field_bits | low);
}

enum x86_mod : std::uint8_t { x86_mod_plain, x86_mod_short_displacement, x86_mod_full_displacement, x86_mod_register };

// Register numbers that stand for something else.
constexpr std::uint8_t x86_rm_direct16 = 6; // with x86_mod_plain
constexpr std::uint8_t x86_rm_sib = x86_sp;
constexpr std::uint8_t x86_no_base = x86_bp; // with x86_mod_plain, in ModRM.rm and in SIB.base
constexpr std::uint8_t x86_no_index = x86_sp;

struct x86_register_pair {
    x86_register base;
    x86_register index = x86_no_register;
};

// 16-bit addressing, by ModRM.rm.
constexpr std::array<x86_register_pair, x86_register_count> x86_address_forms16{{
    {x86_bx, x86_si},
    {x86_bx, x86_di},
    {x86_bp, x86_si},
    {x86_bp, x86_di},
    {x86_si},
    {x86_di},
    {x86_bp},
    {x86_bx},
}};

// Both take a size of 1, 2 or 4 bytes.
constexpr std::uint32_t cut_to_size(std::uint32_t value, int size) {
    return value & std::numeric_limits<std::uint32_t>::max() >> (x86_dword - size) * bits_per_byte;
}
constexpr std::int32_t signed_value(std::uint32_t value, int size) {
    return static_cast<std::int32_t>(sign_extend(value, size * bits_per_byte));
}

// The 64 KiB that a branch with a 16-bit operand size can reach from an address.
constexpr std::uint32_t x86_segment_of(std::uint32_t address) {
    return address - cut_to_size(address, x86_word);
}

// Where a relative branch leads. With a 16-bit operand size the processor keeps the low 16 bits of the target. In
// 32-bit code they are all of it. In 16-bit code the address may be an offset in a large file, whose bits above stand
// for the segment: the branch stays in the 64 KiB of the instruction itself, the code segment it runs in, even where
// the instruction ends at the edge and the next one would begin in other 64 KiB.
constexpr std::uint32_t x86_branch_target(std::uint32_t instruction, std::uint32_t next_instruction,
                                          std::int32_t distance, x86_size operand_size, x86_size code_size) {
    const std::uint32_t target = next_instruction + static_cast<std::uint32_t>(distance);
    if (operand_size != x86_size::bits16)
        return target;
    return (code_size == x86_size::bits16 ? x86_segment_of(instruction) : 0) | cut_to_size(target, x86_word);
}

} // namespace zq
