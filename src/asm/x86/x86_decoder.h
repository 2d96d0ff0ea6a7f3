#pragma once
// Turns x86 machine code into an instruction record.

#include "asm/x86/x86_instruction.h"

namespace zq {

// Overwrites `instruction`. What is no instruction, is cut short or is too long becomes "db" with the first byte.
void x86_decode(x86_instruction& instruction, byte_span code, CpuAddress address, x86_mode mode);

} // namespace zq
