/*
 * Cuts a range of the file into lines by reading it piece by piece, with no index of line starts.
 * Moving forward adds the length of the current line, line end included; moving back searches the
 * preceding bytes for a line feed.
 */
#include "viewers/binary/text_sub.h"

#include <algorithm>

namespace zq {
namespace {

// Bounds each read. A line of 1300 bytes is walked forward as pieces of 512, 512 and 276.
constexpr file_offset longest_piece = 512;
constexpr std::size_t longest_shown_text = 255;

bool is_shown_as_dot(char c) {
    return c == '\0' || c == '\x1b';
}

} // namespace

std::string zq_text_sub::line_at(file_offset start) {
    std::string text(contains(start) ? std::min(longest_piece, end() - start) : 0, '\0');
    // Keeps what was really read, so a short read gives a shorter line.
    text.resize(file().read_at(start, mutable_bytes_of(text)));
    if (const std::size_t line_end = text.find('\n'); line_end != text.npos)
        text.resize(line_end + 1);
    return text;
}

// The start of the line that holds the byte before `position`, but no more than one piece back.
file_offset zq_text_sub::previous_start(file_offset position) {
    if (position <= offset())
        return offset();
    const file_offset earliest = position - std::min(longest_piece, position - offset());
    // Leaves out the byte just before the position, which may be the line feed that ends the
    // wanted line. For position 10 with a line feed at 3, bytes 0 to 8 are searched and the result
    // is 4. With none found, the result is the earliest offset.
    const byte_vector before = file().bytes_at(earliest, position - 1 - earliest);
    return earliest + (before.rend() - std::find(before.rbegin(), before.rend(), '\n'));
}

std::optional<tagged_line> zq_text_sub::get_line(line_locator line) {
    std::string text = line_at(line.position);
    if (text.empty())
        return std::nullopt;
    if (text.ends_with('\n'))
        text.resize(text.size() - (text.ends_with("\r\n") ? 2 : 1));
    std::ranges::replace_if(text, is_shown_as_dot, '.');
    return tagged_line(std::string_view(text).substr(0, longest_shown_text));
}

int zq_text_sub::next_line(line_locator& line, int count) {
    int moved = 0;
    for (; moved < count; ++moved) {
        const std::size_t length = line_at(line.position).size();
        // Stops on the last line, so the locator does not move to the end of the range, where
        // line_at is empty.
        if (length == 0 || line.position + length == end())
            break;
        line.position += length;
    }
    return moved;
}

int zq_text_sub::prev_line(line_locator& line, int count) {
    int moved = 0;
    for (; moved < count && line.position > offset(); ++moved)
        line.position = previous_start(line.position);
    return moved;
}

std::optional<line_locator> zq_text_sub::offset_to_line(file_offset offset) {
    return line_locator{previous_start(std::min(offset, end()))};
}

} // namespace zq
