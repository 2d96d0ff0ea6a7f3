#pragma once
// One whole run of the program, on the terminal in use.

#include <span>
#include <string>

namespace zq {

// The texts are for standard output and standard error once the screen has been given back.
struct program_result {
    int exit_code = 0;
    std::string output;
    std::string errors;
};

// `arguments` are those after the program's name.
program_result run_program(const std::string& program_path, std::span<const std::string> arguments);

} // namespace zq
