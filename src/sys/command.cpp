#include "sys/command.h"

#include "sys/child_process.h"
#include "sys/terminal.h"

#include <array>

namespace zq {

int sys_run_command(command_output& result, const std::string& command) {
    for (descriptor* file : {&result.output, &result.errors}) {
        if (const int error = file->open_temporary())
            return error;
    }
    child_process shell;
    const std::array<std::string, 3> arguments{"/bin/sh", "-c", command};
    if (const int error = shell.start(arguments, {.output = result.output.number(), .errors = result.errors.number()}))
        return error;
    terminal* const screen = sys_terminal();
    shell.wait([&] { return screen && screen->take_interrupt(); });
    if (screen)
        screen->invalidate();
    return 0;
}

} // namespace zq
