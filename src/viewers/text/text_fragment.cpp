/*
 * Cuts text into lines and joins texts that are already cut. find_line_breaks() makes the breaks,
 * and from() stores them beside the bytes they were found in. append() relies on move_breaks() to
 * shift the second fragment's breaks behind the first one's bytes, and range_at() computes an end
 * position from the breaks alone.
 */
#include "viewers/text/text_fragment.h"

#include <algorithm>

namespace zq {

void move_breaks(std::span<line_break> breaks, std::size_t from, std::size_t to) {
    for (line_break& each : breaks)
        each.next += to - from;
}

std::vector<line_break> find_line_breaks(std::string_view bytes) {
    std::vector<line_break> breaks;
    // Growing step by step would leave holes in the memory, as many as the breaks of a large text take.
    breaks.reserve(std::ranges::count(bytes, '\n') + bytes.size() / max_line_piece + 1);
    for (std::size_t start = 0;; start = breaks.back().next) {
        // A newline is looked for in one piece only, so 600 bytes without one give a break at 512
        // with length 0 and leave 88 bytes unfinished.
        const std::string_view piece = bytes.substr(start, max_line_piece);
        const std::size_t newline = piece.find('\n');
        if (newline != std::string_view::npos)
            breaks.push_back({start + newline + 1, newline > 0 && piece[newline - 1] == '\r' ? 2U : 1U});
        else if (start + piece.size() < bytes.size())
            breaks.push_back({start + piece.size(), 0});
        else
            return breaks;
    }
}

text_fragment text_fragment::from(std::string text) {
    std::vector<line_break> breaks = find_line_breaks(text);
    return {std::move(text), std::move(breaks)};
}

void text_fragment::append(const text_fragment& other) {
    breaks.insert(breaks.end(), other.breaks.begin(), other.breaks.end());
    // The old size of `bytes` is the distance to move, so this has to come before the bytes are
    // joined.
    move_breaks(std::span(breaks).last(other.breaks.size()), 0, bytes.size());
    bytes += other.bytes;
}

text_range text_fragment::range_at(text_pos start) const {
    if (breaks.empty())
        return {start, {start.line, start.column + bytes.size()}};
    // "ab\ncd" put at 3:4 has one break, with `next` 3, and so ends at 4:2.
    return {start, {start.line + breaks.size(), bytes.size() - breaks.back().next}};
}

} // namespace zq
