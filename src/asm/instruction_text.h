#pragma once
// The pieces from which every disassembler builds its text: escapes, numbers and the layout language.

#include "asm/instruction_style.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

// The escape that switches to a colour, or "" when the style does not highlight.
constexpr std::string_view highlight_escape(instruction_style style, highlight_kind kind) {
    if (!has(style, instruction_style::highlight))
        return {};
    switch (kind) {
    case highlight_kind::normal: return "\\@d";
    case highlight_kind::comment: return "\\@#";
    case highlight_kind::number: return "\\@n";
    case highlight_kind::symbol: return "\\@c";
    case highlight_kind::string: return "\\@s";
    }
    return {};
}

// Appends a number filled with zeros to `width` digits, as the style says. Values up to 9 are always one digit.
void format_number(std::string& out, int width, instruction_style style, std::uint32_t value);

// Appends a punctuation character in the symbol colour and returns to the normal one.
void append_punctuation(std::string& out, instruction_style style, char character);

// The texts that a layout names by the keys p, n, 1, 2 and 3.
struct instruction_parts {
    static constexpr std::size_t max_operands = 3;

    std::string_view prefix;
    std::string_view mnemonic;
    std::array<std::string_view, max_operands> operands;
};

// Appends the parts as `format` lays them out:
//
//   %k      the text of key k
//   ?kt..t  a section, ended by the character t, that is written only if the text of key k is not empty;
//           a nested section uses another t and decides by its own key alone
//   tab     at least one blank, up to a length of `out` that is a multiple of `tab_width`
//
// Other characters are copied, punctuation in the symbol colour.
void expand_instruction_format(std::string& out, std::string_view format, const instruction_parts& parts,
                               instruction_style style, std::size_t tab_width);

} // namespace zq
