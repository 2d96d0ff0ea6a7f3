// Takes the place of core/fatal.cpp in the link. That one exits quietly, and libFuzzer would not keep the input.

#include "core/fatal.h"

#include "core/format.h"

#include <cstdlib>

namespace zq {

void fatal_error(std::string_view condition, source_location where) {
    fatal_error_fmt(fmt_string("assertion failed: %s", condition), where);
}

void fatal_error_fmt(std::string_view message, source_location where) {
    fmt_fprintf(stderr, "%s:%d: %s\n", where.file_name(), where.line(), message);
    std::abort();
}

} // namespace zq
