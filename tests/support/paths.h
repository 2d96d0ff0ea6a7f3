#pragma once
// Where the checkout and its build are, for tests that need fixture sources or the real program.

#include <string>
#include <string_view>

namespace zq::test {

// `relative` starts at the top of the checkout: "tests/fixtures/hello.asm".
std::string source_path(std::string_view relative);

// `relative` starts at the build folder: "zq" is the program.
std::string build_path(std::string_view relative);

} // namespace zq::test
