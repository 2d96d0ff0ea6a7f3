#pragma once
// Fatal errors, for our own broken invariants only: no file content and no key may lead to one.
// They end any command still running, give the terminal back, print to standard error and exit with 1.

#include <string_view>
#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#else
#include <experimental/source_location> // Clang before 15
#endif

namespace zq {

#ifdef __cpp_lib_source_location
using source_location = std::source_location;
#else
using source_location = std::experimental::source_location;
#endif

// `condition` names what should have held.
[[noreturn]] void fatal_error(std::string_view condition, source_location where = source_location::current());

[[noreturn]] void fatal_error_fmt(std::string_view message, source_location where = source_location::current());

inline void check_invariant(bool holds, std::string_view condition,
                            source_location where = source_location::current()) {
    if (!holds) [[unlikely]]
        fatal_error(condition, where);
}

} // namespace zq
