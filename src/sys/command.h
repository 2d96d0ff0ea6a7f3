#pragma once
// Running a shell command to its end, with no input and its output captured.

#include "sys/descriptor.h"

#include <string>

namespace zq {

// Two temporary files, to be read from offset 0.
struct command_output {
    descriptor output;
    descriptor errors;
};

// Answers 0, whatever the command's exit code, or the error number that kept it from starting. Ctrl+C ends the
// command, or one that never ends would take the user's unsaved edits with it.
[[nodiscard]] int sys_run_command(command_output& result, const std::string& command);

} // namespace zq
