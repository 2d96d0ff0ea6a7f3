#pragma once
// The instructions that `objdump -d` finds, for comparing with what the disassemblers and the analyser make of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zq::test {

struct dumped_instruction {
    std::uint64_t address;
    std::size_t size;
    std::vector<std::string> words; // the mnemonic and the operands
    std::string line;               // as objdump wrote it
};

// Runs objdump with -d, -w and these further arguments, the file among them.
std::vector<dumped_instruction> objdump_instructions(const std::string& objdump,
                                                     const std::vector<std::string>& arguments);

} // namespace zq::test
