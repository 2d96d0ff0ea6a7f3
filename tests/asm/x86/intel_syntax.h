#pragma once
// Reads Intel syntax as zq and as objdump write it into one form that can be compared.

#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

struct intel_operand {
    std::string size; // of memory, where it is given
    std::string text; // numbers in hexadecimal; memory as "es:[ax*1 bx*4 +ff]"

    bool operator==(const intel_operand&) const = default;
};

struct intel_instruction {
    std::string prefix; // lock, repz or repnz
    std::string mnemonic;
    std::vector<intel_operand> operands;

    bool operator==(const intel_instruction&) const = default;
};

// Numbers must be decimal or start with 0x.
intel_instruction read_intel_syntax(std::string_view text);

} // namespace zq::test
