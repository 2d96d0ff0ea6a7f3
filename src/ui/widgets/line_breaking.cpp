#include "ui/widgets/line_breaking.h"

#include <algorithm>
#include <utility>

namespace zq {
namespace {

// A break that would leave a line filled no further than this, in percent, is not taken: the word is cut instead.
constexpr std::size_t poorest_fill = 69;
constexpr std::size_t percent = 100;

constexpr std::pair<std::string_view, text_align> align_marks[] = {{align_left_mark, text_align::left},
                                                                   {align_center_mark, text_align::center},
                                                                   {align_right_mark, text_align::right}};

enum class break_class { word, punctuation, blank };

break_class class_of(char ch) {
    if (ch == ' ')
        return break_class::blank;
    return std::string_view(".,:;+-*/=()[]").find(ch) == std::string_view::npos ? break_class::word
                                                                                : break_class::punctuation;
}

// Where to cut a line that is longer than the width.
std::size_t cut_position(std::string_view line, std::size_t width) {
    for (std::size_t at = width; at * percent / width > poorest_fill; --at) {
        const break_class before = class_of(line[at - 1]);
        if (before == break_class::punctuation || before != class_of(line[at]))
            return at;
    }
    return width;
}

void take_align_mark(std::string_view& text, text_align& align) {
    for (const auto& [mark, meaning] : align_marks) {
        if (text.starts_with(mark)) {
            text.remove_prefix(mark.size());
            align = meaning;
            return;
        }
    }
}

std::string_view take_line(std::string_view& text, std::size_t width) {
    std::string_view line = text.substr(0, text.substr(0, width + 1).find('\n'));
    if (line.size() <= width) {
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        return line;
    }
    line = line.substr(0, cut_position(line, width));
    text.remove_prefix(std::min(text.find_first_not_of(' ', line.size()), text.size()));
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

} // namespace

std::vector<placed_line> break_lines(std::string_view text, int width, text_align align) {
    const bool marked = align == text_align::per_line;
    std::vector<placed_line> lines;
    while (!text.empty() && width > 0) {
        if (marked)
            take_align_mark(text, align);
        const std::string_view line = take_line(text, width);
        const int room = width - static_cast<int>(line.size());
        lines.push_back({align == text_align::center ? room / 2 : align == text_align::right ? room : 0, line});
    }
    return lines;
}

} // namespace zq
