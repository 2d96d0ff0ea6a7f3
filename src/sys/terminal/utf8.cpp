#include "sys/terminal/utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace zq {
namespace {

constexpr unsigned payload_bits = 6;
constexpr unsigned payload_mask = 0x3f;
constexpr unsigned continuation_mark = 0x80;
constexpr unsigned byte_mask = 0xff;

// The first code point that needs one, two, three and four bytes.
constexpr std::array<char32_t, 4> first_of_length{0, 0x80, 0x800, 0x10000};

// The length of a character in its first byte, and 1 in the bytes that follow.
std::size_t leading_ones(char byte) {
    return std::countl_one(static_cast<std::uint8_t>(byte));
}

} // namespace

utf8_character decode_utf8(std::string_view text) {
    const std::size_t length = leading_ones(text[0]);
    if (length == 0)
        return {1, text[0]};
    if (length == 1 || length > first_of_length.size())
        return {1};

    char32_t code_point = text[0] & (byte_mask >> length);
    for (std::size_t at = 1; at < length; ++at) {
        if (at == text.size())
            return {};
        if (leading_ones(text[at]) != 1)
            return {at};
        code_point = code_point << payload_bits | (text[at] & payload_mask);
    }
    const bool overlong = code_point < first_of_length[length - 1];
    return {length, overlong ? std::nullopt : std::optional(code_point)};
}

void append_utf8(std::string& text, char32_t code_point) {
    const auto length = std::ranges::upper_bound(first_of_length, code_point) - first_of_length.begin();
    const unsigned length_mark = length == 1 ? 0 : ~(byte_mask >> length);
    auto shift = (length - 1) * payload_bits;
    text += static_cast<char>(length_mark | code_point >> shift);
    while (shift > 0) {
        shift -= payload_bits;
        text += static_cast<char>(continuation_mark | (code_point >> shift & payload_mask));
    }
}

} // namespace zq
