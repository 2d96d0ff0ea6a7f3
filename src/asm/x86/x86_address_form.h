#pragma once
// Finds the shortest ModRM and SIB fields for a memory operand.

#include "asm/x86/x86_encoding.h"

#include <optional>

namespace zq {

struct x86_address_form {
    x86_mod mod;
    std::uint8_t rm;
    std::uint8_t displacement_size;
    std::optional<std::uint8_t> sib;
};

// Nothing if no form names that very address. The displacement has to fit the address size.
std::optional<x86_address_form> encode_memory_operand(const x86_memory& memory, x86_size address_size);

} // namespace zq
