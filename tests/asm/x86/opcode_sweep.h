#pragma once
// Byte sequences that reach every entry of the x86 opcode maps.

#include "core/bytes.h"

#include <string>
#include <vector>

namespace zq::test {

struct sweep_case {
    byte_vector code;    // long enough for any instruction
    std::size_t head;    // the length of the prefixes, the opcode and the ModRM byte
    std::uint8_t prefix; // the first, or 0
    unsigned opcode;     // 0x0fNN in the two-byte map
    std::uint8_t modrm;
};

// Every opcode, without and with prefixes, followed by varied ModRM and SIB bytes, displacements and immediates.
const std::vector<sweep_case>& opcode_sweep();

// "0f 05"
std::string to_hex(byte_span code);

} // namespace zq::test
