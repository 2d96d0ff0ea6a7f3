#include "eval/scanner.h"

#include "core/numbers.h"

#include <algorithm>
#include <cstdlib>

namespace zq {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view word_characters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

struct spelling {
    std::string_view text;
    eval_token kind;
};

constexpr spelling keywords[] = {
    {"eq", eval_token::text_equal},      {"ne", eval_token::text_not_equal}, {"lt", eval_token::text_less},
    {"le", eval_token::text_less_equal}, {"gt", eval_token::text_greater},   {"ge", eval_token::text_greater_equal},
};

// Longer spellings come first.
constexpr spelling punctuation[] = {
    {"**", eval_token::power},       {"<<", eval_token::shift_left},    {">>", eval_token::shift_right},
    {"<=", eval_token::less_equal},  {">=", eval_token::greater_equal}, {"==", eval_token::equal},
    {"!=", eval_token::not_equal},   {"&&", eval_token::logical_and},   {"||", eval_token::logical_or},
    {"^^", eval_token::logical_xor}, {"<", eval_token::less},           {">", eval_token::greater},
    {"+", eval_token::plus},         {"-", eval_token::minus},          {"*", eval_token::times},
    {"/", eval_token::divide},       {"%", eval_token::modulo},         {"&", eval_token::bit_and},
    {"|", eval_token::bit_or},       {"^", eval_token::bit_xor},        {".", eval_token::concat},
    {"?", eval_token::question},     {":", eval_token::colon},          {",", eval_token::comma},
    {"(", eval_token::open},         {")", eval_token::close},
};

struct integer_form {
    std::string_view prefix;
    unsigned base;
    std::string_view suffix;
};

constexpr integer_form integer_forms[] = {
    {"", decimal_base, ""},  {"0x", hex_base, ""},  {"", hex_base, "h"},
    {"", decimal_base, "d"}, {"", octal_base, "o"}, {"", binary_base, "b"},
};

constexpr std::string_view escape_letters = "\"0\\abefnrtv";
constexpr char escape_bytes[] = {'"', '\0', '\\', '\a', '\b', '\x1b', '\f', '\n', '\r', '\t', '\v'};

// The index behind the digits that stand at `from`.
std::size_t skip_digits(std::string_view text, std::size_t from, unsigned base) {
    while (from < text.size() && static_cast<unsigned>(hex_digit_value(text[from])) < base)
        ++from;
    return from;
}

std::size_t skip_any_of(std::string_view text, std::size_t from, std::string_view set) {
    return std::min(text.find_first_not_of(set, from), text.size());
}

bool is_one_of(std::string_view text, std::size_t index, std::string_view set) {
    return index < text.size() && set.find(text[index]) != std::string_view::npos;
}

// Each matcher gives a lexeme with an empty text when its form is not at the start of `rest`.

eval_lexeme match_integer(std::string_view rest, const integer_form& form) {
    if (!rest.starts_with(form.prefix))
        return {};
    const std::size_t first = form.prefix.size();
    const std::size_t end = skip_digits(rest, first, form.base);
    if (end == first || !rest.substr(end).starts_with(form.suffix))
        return {};
    const qword number = *parse_digits(rest.substr(first, end - first), form.base);
    return {eval_token::literal, rest.substr(0, end + form.suffix.size()), eval_value::from_qword(number)};
}

eval_lexeme match_float(std::string_view rest) {
    const std::size_t point = skip_digits(rest, 0, decimal_base);
    std::size_t end = skip_digits(rest, point + 1, decimal_base);
    if (!is_one_of(rest, point, ".") || end == point + 1)
        return {};
    if (is_one_of(rest, end, "eE")) {
        const std::size_t exponent = end + (is_one_of(rest, end + 1, "+-") ? 2 : 1);
        if (const std::size_t exponent_end = skip_digits(rest, exponent, decimal_base); exponent_end > exponent)
            end = exponent_end;
    }
    const std::string_view text = rest.substr(0, end);
    return {eval_token::literal, text, eval_value::from_float(std::strtod(std::string(text).c_str(), nullptr))};
}

eval_lexeme match_number(std::string_view rest) {
    if (!is_digit(rest.front()))
        return {};
    eval_lexeme longest = match_float(rest);
    for (const integer_form& form : integer_forms) {
        if (eval_lexeme candidate = match_integer(rest, form); candidate.text.size() > longest.text.size())
            longest = std::move(candidate);
    }
    return longest;
}

eval_lexeme match_word(std::string_view rest) {
    if (!is_one_of(rest, 0, word_characters) && !is_one_of(rest, 0, "$@"))
        return {};
    const std::string_view word = rest.substr(0, skip_any_of(rest, 1, word_characters));
    const auto* keyword = std::ranges::find(keywords, word, &spelling::text);
    return {keyword == std::end(keywords) ? eval_token::identifier : keyword->kind, word};
}

// Takes the digits of a \x escape off `rest`. One that the end of the literal cuts short stands for nothing.
bool decode_hex_escape(std::string_view& rest, std::string& out) {
    const std::string_view digits = rest.substr(0, 2);
    rest.remove_prefix(digits.size());
    if (skip_digits(digits, 0, hex_base) != digits.size())
        return false;
    if (digits.size() == 2)
        out += static_cast<char>(*parse_digits(digits, hex_base));
    return true;
}

std::optional<eval_value> decode_escapes(std::string_view rest) {
    std::string out;
    for (std::size_t backslash; (backslash = rest.find('\\')) != std::string_view::npos;) {
        if (backslash + 1 == rest.size())
            return std::nullopt;
        const char letter = rest[backslash + 1];
        out += rest.substr(0, backslash);
        rest.remove_prefix(backslash + 2);
        if (const std::size_t known = escape_letters.find(letter); known != std::string_view::npos)
            out += escape_bytes[known];
        else if (letter != 'x')
            out += {'\\', letter};
        else if (!decode_hex_escape(rest, out))
            return std::nullopt;
    }
    return eval_value::from_text(out.append(rest));
}

eval_lexeme match_escaped_string(std::string_view rest) {
    if (rest.front() != '"')
        return {};
    // A quote behind a backslash closes the literal only when no later quote can.
    std::size_t closing = 0;
    for (std::size_t quote; (quote = rest.find('"', closing + 1)) != std::string_view::npos;) {
        closing = quote;
        if (rest[quote - 1] != '\\')
            break;
    }
    if (closing == 0)
        return {};
    return {eval_token::literal, rest.substr(0, closing + 1), decode_escapes(rest.substr(1, closing - 1))};
}

eval_lexeme match_raw_string(std::string_view rest) {
    const std::size_t closing = rest.front() == '\'' ? rest.find('\'', 1) : std::string_view::npos;
    if (closing == std::string_view::npos)
        return {};
    const std::string bytes(rest.substr(1, closing - 1));
    return {eval_token::literal, rest.substr(0, closing + 1), eval_value::from_text(bytes)};
}

eval_lexeme match_punctuation(std::string_view rest) {
    for (const spelling& row : punctuation) {
        if (rest.starts_with(row.text))
            return {row.kind, row.text};
    }
    return {};
}

eval_lexeme match_token(std::string_view rest) {
    for (const auto match : {match_number, match_word, match_escaped_string, match_raw_string, match_punctuation}) {
        if (eval_lexeme lexeme = match(rest); !lexeme.text.empty())
            return lexeme;
    }
    return {eval_token::invalid, rest.substr(0, 1)};
}

} // namespace

eval_lexeme eval_scanner::next() {
    while (offset_ < text_.size()) {
        token_position_ = offset_;
        offset_ = skip_any_of(text_, offset_, blanks);
        if (offset_ != token_position_)
            continue;
        eval_lexeme lexeme = match_token(text_.substr(offset_));
        offset_ += lexeme.text.size();
        if (lexeme.kind != eval_token::literal || lexeme.value)
            return lexeme;
    }
    return {};
}

} // namespace zq
