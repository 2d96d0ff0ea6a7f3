#pragma once
// What common x86 instructions do to registers and flags whose values are symbolic.

#include "analyser/srt/sym_bool.h"
#include "asm/x86/x86_instruction.h"

namespace zq {

// The general registers have the slots of their encodings; the flags follow.
enum srt_x86_slot : std::uint8_t {
    srt_x86_carry = x86_register_count,
    srt_x86_parity,
    srt_x86_aux,
    srt_x86_zero,
    srt_x86_signed,
    srt_x86_overflow,
    srt_x86_slot_count
};

std::string_view srt_x86_reg_name(std::size_t slot);

// An integer in a register or in memory, a truth value in a flag.
using sym_value = std::variant<sym_int, sym_bool>;

// One value per slot. Memory is not remembered, and a part of a register (ax, al, ah) stands for the whole.
using srt_x86_state = std::vector<sym_value>;

// Every slot holds a symbol for its initial value: ieax, icarry.
srt_x86_state srt_x86_init_state();

struct state_mod {
    std::variant<std::size_t, sym_int_mem> place; // a slot, or memory
    sym_value value;
};

// Throws zq_msg_exception for an instruction or an operand that it does not know.
std::vector<state_mod> srt_x86_exec_insn(const srt_x86_state& state, const x86_instruction& instruction);

} // namespace zq
