#pragma once
// A decoded x86 instruction and its operands.

#include "asm/disassembler.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zq {

constexpr std::size_t x86_max_length = 15;
constexpr std::size_t x86_max_operands = 3;

// An operand size or address size. The values are stored in state files.
enum class x86_size : std::uint8_t { bits16 = 0, bits32 = 1 };

constexpr x86_size other_size(x86_size size) {
    return size == x86_size::bits16 ? x86_size::bits32 : x86_size::bits16;
}

// The sizes that apply without a prefix.
struct x86_mode {
    x86_size operand_size = x86_size::bits16;
    x86_size address_size = x86_size::bits16;
};

constexpr x86_mode x86_mode16{x86_size::bits16, x86_size::bits16};
constexpr x86_mode x86_mode32{x86_size::bits32, x86_size::bits32};

// Operand sizes in bytes.
constexpr std::uint8_t x86_byte = 1, x86_word = 2, x86_dword = 4, x86_pword = 6, x86_qword = 8, x86_tbyte = 10;

// General registers by their encoding; the operand's size tells al, ax and eax apart.
enum x86_register : std::int8_t {
    x86_no_register = -1,
    x86_ax,
    x86_cx,
    x86_dx,
    x86_bx,
    x86_sp,
    x86_bp,
    x86_si,
    x86_di
};
constexpr int x86_register_count = 8;

enum class x86_segment : std::int8_t { none = -1, es, cs, ss, ds, fs, gs };
constexpr int x86_segment_count = 6;

enum class x86_repeat : std::uint8_t { none, repnz, repz };

// The name of register 0 to 7 at a size of 1, 2 or 4 bytes; "" at other sizes.
std::string_view x86_register_name(int number, int size);
std::string_view x86_segment_name(x86_segment segment);

enum x86_operand_type : std::uint8_t {
    X86_OPTYPE_EMPTY = 0,
    X86_OPTYPE_IMMEDIATE = 1, // value; also the resolved target of a relative branch
    X86_OPTYPE_REGISTER = 2,  // reg, as for the next one and for control to MMX registers
    X86_OPTYPE_SEGMENT = 3,
    X86_OPTYPE_MEMORY = 4, // memory
    X86_OPTYPE_CONTROL = 5,
    X86_OPTYPE_DEBUG = 6,
    X86_OPTYPE_TEST = 7,
    X86_OPTYPE_FPU_STACK = 8,
    X86_OPTYPE_MMX_REGISTER = 9,
    X86_OPTYPE_FAR_POINTER = 10, // far_segment, and the offset in value
    X86_OPTYPE_NAME = 32,        // name, and the number it stands for in value
};

// [base + index * scale + displacement]
struct x86_memory {
    std::int32_t displacement = 0;
    x86_register base = x86_no_register;
    x86_register index = x86_no_register;
    std::uint8_t scale = 0; // 0 for a direct address
    x86_size address_size = x86_size::bits16;
    bool has_displacement = false;
    bool is_float = false;

    constexpr bool has_registers() const { return base != x86_no_register || index != x86_no_register; }
};

// The type says which of the other fields count.
struct x86_operand {
    x86_operand_type type = X86_OPTYPE_EMPTY;
    std::uint8_t size = 0; // in bytes; 0 where it has no size to show
    std::uint8_t reg = 0;
    std::uint16_t far_segment = 0;
    std::uint32_t value = 0;
    x86_memory memory;
    const char* name = nullptr;
};

struct x86_instruction : instruction_record {
    bool valid = true; // else it reads "db" with its first byte
    bool lock = false;
    x86_repeat rep = x86_repeat::none;
    x86_segment segment = x86_segment::none; // the override
    std::uint8_t size = 0;
    x86_size operand_size = x86_size::bits16;
    x86_size address_size = x86_size::bits16;
    std::uint16_t code_segment = 0; // of the address it was decoded at
    std::string_view mnemonic;      // as in the tables: a final "%c" stands for w or d, by the operand size
    std::array<x86_operand, x86_max_operands> op;
};

} // namespace zq
