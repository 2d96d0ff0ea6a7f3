#pragma once
// Positions and ranges in a text that is seen as lines.

#include <compare>
#include <cstddef>

namespace zq {

// Both count from 0. A tab is one column, and the cursor's column may lie beyond the end of its line.
struct text_pos {
    std::size_t line = 0;
    std::size_t column = 0;

    friend auto operator<=>(const text_pos&, const text_pos&) = default;
};

// [start, end)
struct text_range {
    text_pos start;
    text_pos end;

    bool empty() const { return end <= start; }
    bool contains(text_pos pos) const { return start <= pos && pos < end; }

    friend bool operator==(const text_range&, const text_range&) = default;
};

} // namespace zq
