#include "core/fatal.h"

#include "core/format.h"
#include "sys/command.h"
#include "sys/terminal.h"

#include <cstdlib>

namespace zq {
namespace {

[[noreturn]] void stop(const source_location& where, std::string_view kind, std::string_view text) {
    sys_stop_commands();
    sys_restore_terminal();
    fmt_fprintf(stderr, "in file %s, line %d: %s: %s\n", where.file_name(), where.line(), kind, text);
    // No destructors run: they would work on whatever is broken.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void fatal_error(std::string_view condition, source_location where) {
    stop(where, "assertion failed", condition);
}

void fatal_error_fmt(std::string_view message, source_location where) {
    stop(where, "error", message);
}

} // namespace zq
