#pragma once
// A piece of text together with the places where its lines end. Taking a fragment out of a text and putting it back
// restores the lines exactly, which is what undo relies on.

#include "viewers/text/text_pos.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

struct line_break {
    std::uint64_t next : 62;          // where the following line starts
    std::uint64_t lineend_length : 2; // of "\n" or "\r\n"; 0 between the pieces of a long line

    std::size_t text_end() const { return next - lineend_length; }
};

// For breaks in a text that has moved from one offset to another.
void move_breaks(std::span<line_break> breaks, std::size_t from, std::size_t to);

// Longer lines, their line end included, are cut into pieces of this size, each shown as a line of its own.
constexpr std::size_t max_line_piece = 512;

// The breaks of `bytes`, which start at the start of a line. What follows the last break is an unfinished line.
std::vector<line_break> find_line_breaks(std::string_view bytes);

struct text_fragment {
    std::string bytes;
    std::vector<line_break> breaks;

    // Breaks the text as loading it from a file would.
    static text_fragment from(std::string text);

    bool empty() const { return bytes.empty() && breaks.empty(); }
    void append(const text_fragment& other);
    // The range that the fragment covers in a text where it starts at `start`.
    text_range range_at(text_pos start) const;
};

} // namespace zq
