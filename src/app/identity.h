#pragma once
// What the program says about itself in the banner and the about box.

#include "core/version.h"

#include <array>
#include <string_view>

namespace zq {

constexpr std::string_view program_short_name = "zq";
constexpr std::string_view build_environment = "Linux";

constexpr std::array<std::string_view, 2> credit_lines{
    "a file viewer, editor and analyser",
    "written by the zq developers",
};

} // namespace zq
