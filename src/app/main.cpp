#include "app/startup/program.h"
#include "sys/program.h"
#include "sys/terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

zq::program_result run_on_real_terminal(const char* invoked_name, const std::vector<std::string>& arguments) {
    const auto terminal = zq::sys_open_terminal();
    if (!terminal)
        return {.exit_code = EXIT_FAILURE, .errors = "zq: needs a terminal, of a type that TERM names\n"};
    const zq::terminal_in_use in_use(*terminal);
    return zq::run_program(zq::sys_program_path(invoked_name ? invoked_name : ""), arguments);
}

} // namespace

int main(int argc, char* argv[]) {
    const zq::program_result result =
        run_on_real_terminal(argc > 0 ? argv[0] : nullptr, {argv + std::min(argc, 1), argv + argc});
    std::fputs(result.output.c_str(), stdout);
    std::fputs(result.errors.c_str(), stderr);
    return result.exit_code;
}
