#pragma once
// The program's version, as the banner, the about box and generated files give it.

#include <string_view>

namespace zq {

inline constexpr std::string_view program_version = "1.0";

} // namespace zq
