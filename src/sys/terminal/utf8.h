#pragma once
// Single characters in UTF-8, the encoding of the terminal and, as a rule, of file names.

#include <optional>
#include <string>
#include <string_view>

namespace zq {

struct utf8_character {
    std::size_t length = 0;             // 0 when the text ends inside the character
    std::optional<char32_t> code_point; // nothing for bytes that are not UTF-8
};

// The first character of a text that is not empty.
utf8_character decode_utf8(std::string_view text);

void append_utf8(std::string& text, char32_t code_point);

} // namespace zq
