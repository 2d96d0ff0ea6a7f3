#pragma once
// The help that is part of the program.

#include <string_view>

namespace zq {

// The file name under which it is opened.
constexpr std::string_view builtin_help_name = "$$ZQHELP";

// The text of zqhelp.info, embedded by the build.
extern const std::string_view builtin_help;

} // namespace zq
