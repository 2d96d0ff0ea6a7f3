/*
 * Splits C and C++ source into colored tokens with a table of rules that the base class applies. A
 * rule gives the state it holds in, a pattern, the state that follows and the kind of token; the
 * pattern functions here answer the matched length, or 0 for no match. Patterns stand ahead of the
 * more general ones they overlap, such as a fraction before a plain number, and new rules should
 * keep to that. `next_token` then picks the reserved words out of the identifiers, and
 * `token_color` maps the kinds to the loaded palette.
 */
#include "viewers/text/syntax/c_lexer.h"

#include <algorithm>

namespace zq {
namespace {

using token = zq_c_syntax_lexer::token;
using namespace pattern;

// Tokens of code are found in `in_code`. A directive and a line comment last until the line end, a
// string and a block comment until their closing mark, so a block comment carries over to the
// following lines.
enum state : lexer_state { in_code = 1, in_string, in_directive, in_block_comment, in_line_comment };

constexpr byte_set hex_digit = chars::digit | byte_set("abcdefABCDEF");
constexpr byte_set symbols("(){};,.[]!~%+-/*=<>|&^?:");

// The bounds are tested first, so callers may pass an index past the end, even `npos`.
bool has_at(std::string_view text, std::size_t at, const byte_set& set) {
    return at < text.size() && set.contains(text[at]);
}

bool has_at(std::string_view text, std::size_t at, char byte) {
    return at < text.size() && text[at] == byte;
}

//  *#
std::size_t directive_start(std::string_view text) {
    // In a line of nothing but spaces `hash` is `npos`, which `has_at` refuses. For "  #if" it is
    // 2, and the match is 3 bytes long.
    const std::size_t hash = text.find_first_not_of(' ');
    return has_at(text, hash, '#') ? hash + 1 : 0;
}

std::size_t word(std::string_view text) {
    // What a word may begin with is settled by the set in its rule, not here.
    return chars::word.skip(text);
}

// [0-9]+
std::size_t decimal(std::string_view text) {
    return chars::digit.skip(text);
}

// [0-9]+\.[0-9]+(e[+-]?[0-9]+)?
std::size_t fraction(std::string_view text) {
    const std::size_t point = decimal(text);
    // Digits are required on both sides of the point. "1." gives 0 here, which leaves the 1 to the
    // integer rule and the point to the symbols.
    if (!has_at(text, point, '.') || !has_at(text, point + 1, chars::digit))
        return 0;
    const std::size_t end = chars::digit.skip(text, point + 1);
    if (!has_at(text, end, 'e'))
        return end;
    // In "1.5e+3" `end` is 3 and the exponent's digits start at 5, so 6 bytes match. In "1.5em" no
    // digit follows the e, and the match stops at 3.
    const std::size_t exponent = has_at(text, end + 1, '+') || has_at(text, end + 1, '-') ? end + 2 : end + 1;
    return has_at(text, exponent, chars::digit) ? chars::digit.skip(text, exponent) : end;
}

// 0[xX][0-9a-fA-F]+
std::size_t hexadecimal(std::string_view text) {
    // The leading 0 is not tested, as the rule's starting set has seen to it. A bare "0x" gives 0,
    // so the decimal rule can take the 0.
    const bool has_prefix = has_at(text, 1, 'x') || has_at(text, 1, 'X');
    return has_prefix && has_at(text, 2, hex_digit) ? hex_digit.skip(text, 2) : 0;
}

// '[^'\]'
std::size_t plain_character(std::string_view text) {
    constexpr std::string_view shape = "'c'";
    // Finding the quote at index 2 also proves that index 1 exists, so this test has to stay
    // first.
    return has_at(text, 2, '\'') && text[1] != '\'' && text[1] != '\\' ? shape.size() : 0;
}

// '\\.{1,3}', up to the nearest quote
std::size_t escaped_character(std::string_view text) {
    constexpr std::string_view shortest = R"('\n')";
    constexpr std::string_view longest = R"('\x00')";
    // The search starts at index 3, behind the escaped character, so that '\'' ends at its last
    // quote and gives 4. It looks at no more than 6 bytes, enough for '\x41'.
    const std::size_t quote = text.substr(0, longest.size()).find('\'', shortest.size() - 1);
    return has_at(text, 1, '\\') && quote != std::string_view::npos ? quote + 1 : 0;
}

// clang-format off
constexpr lang_rule rules[] = {
    {in_code,          at_line_start(starting_with(byte_set(" #"), directive_start)),
                                                                        in_directive,     token::preprocessor},
    {in_directive,     line_end,                                        in_code,          no_token},
    {in_directive,     one_of(chars::any),                              same_state,       token::preprocessor},

    {in_code,          one_of(chars::blank),                            same_state,       token::whitespace},

    {in_code,          literal("/*"),                                   in_block_comment, token::comment},
    {in_block_comment, literal("*/"),                                   in_code,          token::comment},
    {in_block_comment, one_of(chars::any),                              same_state,       token::comment},

    {in_code,          literal("\""),                                   in_string,        token::string},
    {in_string,        literal(R"(\\)"),                                same_state,       token::string},
    {in_string,        literal(R"(\")"),                                same_state,       token::string},
    {in_string,        literal("\""),                                   in_code,          token::string},
    {in_string,        one_of(chars::any),                              same_state,       token::string},

    {in_code,          literal("//"),                                   in_line_comment,  token::comment},
    {in_line_comment,  line_end,                                        in_code,          no_token},
    {in_line_comment,  one_of(chars::any),                              same_state,       token::comment},

    {in_code,          one_of(symbols),                                 same_state,       token::symbol},
    {in_code,          starting_with(chars::letter | byte_set("_"), word), same_state,    token::identifier},
    {in_code,          starting_with(chars::digit, fraction),           same_state,       token::floating},
    {in_code,          starting_with(byte_set("0"), hexadecimal),       same_state,       token::integer},
    {in_code,          starting_with(chars::digit, decimal),            same_state,       token::integer},
    {in_code,          starting_with(byte_set("'"), plain_character),   same_state,       token::character},
    {in_code,          starting_with(byte_set("'"), escaped_character), same_state,       token::character},
};

// Has to stay sorted for the binary search in `next_token`; a word added out of place stops the
// build at the assertion below.
constexpr std::string_view reserved_words[] = {
    "asm", "bool", "break", "case", "catch", "char", "class", "const", "continue", "default",
    "delete", "do", "double", "else", "enum", "extern", "false", "float", "for", "friend",
    "goto", "if", "inline", "int", "long", "new", "operator", "private", "protected", "public",
    "register", "return", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this",
    "throw", "true", "try", "typedef", "union", "unsigned", "virtual", "void", "volatile", "while",
};
// clang-format on
static_assert(std::ranges::is_sorted(reserved_words));

} // namespace

void zq_c_syntax_lexer::init() {
    zq_lang_syntax_lexer::init(rules);
    // Loads the palette at the start as well, so that `token_color` has colors before any change
    // of settings.
    config_changed();
}

void zq_c_syntax_lexer::config_changed() {
    palette_ = load_palette(palette_class::syntax, "c/default");
}

lexer_token zq_c_syntax_lexer::next_token(std::string_view text, text_pos pos, bool at_line_start,
                                          lexer_state& state) const {
    lexer_token found = zq_lang_syntax_lexer::next_token(text, pos, at_line_start, state);
    // The identifier is looked up whole, so "format" is not split after "for". Words in a
    // directive arrive as `preprocessor` and are not looked up.
    if (found.kind == identifier && std::ranges::binary_search(reserved_words, text.substr(0, found.length)))
        found.kind = reserved;
    return found;
}

color_pair zq_c_syntax_lexer::token_color(token_kind kind) const {
    switch (kind) {
    case whitespace: return palette_color(palette_, syntax_role::whitespace);
    case comment: return palette_color(palette_, syntax_role::comment);
    case preprocessor: return palette_color(palette_, syntax_role::preprocess);
    case identifier: return palette_color(palette_, syntax_role::identifier);
    case reserved: return palette_color(palette_, syntax_role::reserved);
    case integer: return palette_color(palette_, syntax_role::integer_number);
    case floating: return palette_color(palette_, syntax_role::float_number);
    case string: return palette_color(palette_, syntax_role::string);
    case character: return palette_color(palette_, syntax_role::character);
    case symbol: return palette_color(palette_, syntax_role::symbol);
    // Catches the kinds that have no role in the palette.
    default: return unmatched_color;
    }
}

color_pair zq_c_syntax_lexer::marker_color() const {
    return palette_color(palette_, syntax_role::meta);
}

} // namespace zq
