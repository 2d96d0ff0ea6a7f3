/*
 * Builds disassembly text by appending numbers, punctuation and instruction parts to a string that
 * the caller owns. expand_instruction_format creates a short-lived format_expander whose recursion
 * reads the layout character by character; nested sections share one cursor, so an outer section
 * goes on where the inner one stopped. The other two functions keep no state and take their
 * choices from the style.
 */
#include "asm/instruction_text.h"

#include "core/numbers.h"
#include "core/strings.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace zq {
namespace {

constexpr bool is_punctuation(char character) {
    constexpr std::string_view punctuation = ",.-=+*/[]()";
    return std::ranges::find(punctuation, character) != punctuation.end();
}

class format_expander {
public:
    format_expander(std::string& out, std::string_view format, const instruction_parts& parts, instruction_style style,
                    std::size_t tab_width)
        : out_(out), rest_(format), parts_(parts), style_(style), tab_width_(tab_width) {}

    // An inactive section is still read to its end, so that the cursor stands behind it. For
    // "?2,%2," with an empty second operand the loop reads '%' and its key, writes nothing and
    // returns at the second comma.
    void expand_section(char terminator, bool active) {
        for (char character = take(); character != terminator && character != end_of_format; character = take()) {
            if (character == '?') {
                // The key has to be taken before the terminator, and two statements fix that
                // order, as function arguments have none.
                const bool present = !text_of(take()).empty();
                expand_section(take(), present);
            } else if (character == '%') {
                const std::string_view text = text_of(take());
                if (active)
                    out_ += text;
            } else if (active) {
                write(character);
            }
        }
    }

    static constexpr char end_of_format = '\0';

private:
    char take() {
        if (rest_.empty())
            return end_of_format;
        const char character = rest_.front();
        rest_.remove_prefix(1);
        return character;
    }

    std::string_view text_of(char key) const {
        switch (key) {
        case 'p': return parts_.prefix;
        case 'n': return parts_.mnemonic;
        case '1':
        case '2':
        case '3': return parts_.operands[key - '1'];
        default: return {};
        }
    }

    // A tab writes from 1 to tab_width_ blanks: at width 16, a length of 5 gets 11 and a length of
    // 16 gets 16. The width must not be zero, because it divides.
    void write(char character) {
        if (character == '\t')
            out_.append(tab_width_ - out_.size() % tab_width_, ' ');
        else if (is_punctuation(character))
            append_punctuation(out_, style_, character);
        else
            out_ += character;
    }

    std::string& out_;
    std::string_view rest_;
    const instruction_parts& parts_;
    instruction_style style_;
    std::size_t tab_width_;
};

} // namespace

void format_number(std::string& out, int width, instruction_style style, std::uint32_t value) {
    if (value < decimal_base) {
        out += static_cast<char>('0' + value);
        return;
    }
    const bool hexadecimal = !has(style, instruction_style::decimal);
    const bool upper_case = has(style, instruction_style::upper_case);
    std::string_view prefix;
    if (hexadecimal && has(style, instruction_style::hex_prefix))
        prefix = upper_case ? "0X" : "0x";

    // Ten characters: digits10 is 9, and 4294967295 needs one more; hexadecimal needs at most
    // eight.
    std::array<char, std::numeric_limits<std::uint32_t>::digits10 + 1> digits;
    char* const first = digits.data();
    char* const last = std::to_chars(first, first + digits.size(), value, hexadecimal ? hex_base : decimal_base).ptr;
    if (upper_case)
        std::transform(first, last, first, [](char digit) { return to_upper(digit); });

    // The prefix counts towards the width: 0x1F at width 4 gets two zeros without a prefix and
    // none with "0x". A negative result writes no zeros.
    std::ptrdiff_t zeros = width - std::ssize(prefix) - (last - first);
    if (has(style, instruction_style::no_leading_zeros))
        zeros = prefix.empty() && is_letter(*first) ? 1 : 0; // "ffh" would read as a name

    if (!prefix.empty())
        out += prefix;
    for (; zeros > 0; --zeros)
        out += '0';
    out.append(first, last - first);
    if (hexadecimal && has(style, instruction_style::hex_suffix))
        out += 'h';
}

void append_punctuation(std::string& out, instruction_style style, char character) {
    if (!has(style, instruction_style::highlight)) {
        out += character;
        return;
    }
    out += highlight_escape(style, highlight_kind::symbol);
    out += character;
    out += highlight_escape(style, highlight_kind::normal);
}

void expand_instruction_format(std::string& out, std::string_view format, const instruction_parts& parts,
                               instruction_style style, std::size_t tab_width) {
    format_expander(out, format, parts, style, tab_width).expand_section(format_expander::end_of_format, true);
}

} // namespace zq
