#pragma once
// Cutting a text into aligned lines of a given width.

#include <string_view>
#include <vector>

namespace zq {

enum class text_align {
    left,
    center,
    right,
    per_line // left until a line starts with one of the marks below
};

constexpr std::string_view align_left_mark = "\033l";
constexpr std::string_view align_center_mark = "\033c";
constexpr std::string_view align_right_mark = "\033r";

struct placed_line {
    int x = 0;
    std::string_view text;
};

[[nodiscard]] std::vector<placed_line> break_lines(std::string_view text, int width, text_align align);

} // namespace zq
