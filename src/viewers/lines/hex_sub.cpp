#include "viewers/lines/hex_sub.h"

#include "core/format.h"

#include <algorithm>

namespace zq {
namespace {

constexpr unsigned bytes_between_dashes = 8;

} // namespace

void zq_hex_sub::init(zq_streamfile& file, file_offset offset, file_offset size, unsigned line_length,
                      std::uint64_t uid, file_offset address_bias) {
    zq_linear_sub::init(file, offset, size);
    set_line_length(line_length);
    uid_ = uid;
    address_bias_ = address_bias;
}

void zq_hex_sub::set_line_length(unsigned length) {
    if (length > 0)
        line_length_ = length;
}

line_locator zq_hex_sub::line_of(file_offset position) const {
    return {std::max(offset(), block_start(position)), uid_};
}

line_locator zq_hex_sub::first_line() {
    return {offset(), uid_};
}

line_locator zq_hex_sub::last_line() {
    return size() == 0 ? first_line() : line_of(end() - 1);
}

line_locator zq_hex_sub::closest_line(line_locator line) {
    return line.position < end() ? line_of(line.position) : last_line();
}

std::optional<line_locator> zq_hex_sub::offset_to_line(file_offset offset) {
    return contains(offset) ? std::optional(line_of(offset)) : std::nullopt;
}

int zq_hex_sub::next_line(line_locator& line, int count) {
    if (!owns(line))
        return 0;
    const file_offset lines_below = (block_start(end() - 1) - block_start(line.position)) / line_length_;
    const file_offset moved = std::min<file_offset>(count, lines_below);
    line = line_of(line.position + moved * line_length_);
    return static_cast<int>(moved);
}

int zq_hex_sub::prev_line(line_locator& line, int count) {
    if (!owns(line))
        return 0;
    const file_offset lines_above = (block_start(line.position) - block_start(offset())) / line_length_;
    const file_offset moved = std::min<file_offset>(count, lines_above);
    line = line_of(line.position - moved * line_length_);
    return static_cast<int>(moved);
}

std::optional<tagged_line> zq_hex_sub::get_line(line_locator line) {
    if (!owns(line))
        return std::nullopt;
    tagged_line text(fmt_string("%08x ", line.position + address_bias_));
    add_hex_digits(text, block_start(line.position));
    text << tag_make_group() << "|";
    add_characters(text, block_start(line.position));
    text << "|";
    return text;
}

void zq_hex_sub::add_hex_digits(tagged_line& line, file_offset block) const {
    for (unsigned column = 1; column <= line_length_; ++column) {
        const file_offset byte = block + column - 1;
        if (!contains(byte))
            line << "   ";
        else if (column == line_length_ || byte + 1 == end())
            line << tag_make_edit_byte(byte) << " ";
        else
            line << tag_make_edit_byte(byte) << tag_make_sel_separator(byte, column % bytes_between_dashes ? ' ' : '-');
    }
}

void zq_hex_sub::add_characters(tagged_line& line, file_offset block) const {
    for (file_offset byte = block; byte < block + line_length_; ++byte) {
        if (contains(byte))
            line << tag_make_edit_char(byte);
        else
            line << " ";
    }
}

} // namespace zq
