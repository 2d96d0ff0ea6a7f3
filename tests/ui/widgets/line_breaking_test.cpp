/*
 * Runs break_lines over a table of texts, widths and alignments. Each case joins the placed lines
 * into one string, so a single comparison covers the cuts, the number of lines and their indents.
 */
#include "ui/widgets/line_breaking.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(line_breaking, lines_are_cut_at_words_unless_that_wastes_too_much_and_then_aligned) {
    const struct {
        const char* text;
        int width;
        text_align align;
        const char* lines;
    } cases[] = {
        {"abcd efgh", 6, text_align::left, "abcd|efgh|"},
        {"abcdefghijklmn", 6, text_align::left, "abcdef|ghijkl|mn|"},
        {"ab cdefghij", 6, text_align::left, "ab cde|fghij|"},
        {"abcd/efgh", 6, text_align::left, "abcd/|efgh|"},
        {"abcdef   gh", 6, text_align::left, "abcdef|gh|"},
        {"abcdef\n\n  g", 6, text_align::left, "abcdef||  g|"},
        {"ab\nabcd", 6, text_align::center, "  ab| abcd|"},
        {"a\n\033rb\nc\n\033cd", 5, text_align::per_line, "a|    b|    c|  d|"},
        {"ab", 1, text_align::right, "a|b|"},
        {"ab", 0, text_align::left, ""},
    };
    for (const auto& each : cases) {
        // A line's x becomes that many leading spaces and '|' closes the line: "ab" centred in 6
        // columns has x 2 and reads "  ab|".
        std::string lines;
        for (const placed_line& line : break_lines(each.text, each.width, each.align))
            lines += std::string(line.x, ' ') + std::string(line.text) + '|';
        EXPECT_EQ(lines, each.lines) << each.text;
    }
}

} // namespace
} // namespace zq
