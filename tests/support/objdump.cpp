/*
 * Turns objdump's listing into records, one for each line that has the shape of an instruction.
 */
#include "support/objdump.h"

#include "support/tools.h"

namespace zq::test {

std::vector<dumped_instruction> objdump_instructions(const std::string& objdump,
                                                     const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {objdump, "-d", "-w"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<dumped_instruction> instructions;
    // "  401000:\te8 12 00 00 00 \tcall   401017"; the other lines have no tab, or none behind the address.
    for (std::string& line : split_lines(run_tool(command))) {
        const std::size_t text_column = line.rfind('\t');
        // Without ":\t" find gives npos, which is greater than any column, so the line is skipped.
        if (text_column == std::string::npos || line.find(":\t") > text_column)
            continue;
        // In the example, six words less the address give size 5. Braces are evaluated left to
        // right, so the line is moved from only after the other fields have read it.
        instructions.push_back({std::stoull(line, nullptr, 16), split_words(line.substr(0, text_column)).size() - 1,
                                split_words(line.substr(text_column)), std::move(line)});
    }
    return instructions;
}

} // namespace zq::test
