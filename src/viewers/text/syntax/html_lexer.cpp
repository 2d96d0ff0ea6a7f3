/*
 * Cuts HTML into tokens with a table of rules that the base class runs. An opening bracket leads
 * from in_text through after_bracket to in_tag, and the closing bracket leads back. Where two
 * rules of a state can start with the same byte, the earlier one wins, so the comment opener has
 * to stand before the plain bracket and blanks before plain text. No rule applies to a line's end,
 * so an open tag or comment goes on in the next line.
 */
#include "viewers/text/syntax/html_lexer.h"

namespace zq {
namespace {

using token = zq_html_syntax_lexer::token;
using namespace pattern;

// Starts at 1 because 0 is same_state; in_text also has to equal what initial_state returns.
enum state : lexer_state { in_text = 1, after_bracket, in_tag, in_comment };

constexpr byte_set name_byte = chars::word | byte_set("-");
constexpr byte_set entity_byte = chars::letter | chars::digit | byte_set("#");

// [-_A-Za-z0-9]+
std::size_t name(std::string_view text) {
    return name_byte.skip(text);
}

// Up to the next quote of the kind that the text starts with.
std::size_t quoted(std::string_view text) {
    // Searching from 1 skips the opening quote: "a b" closes at index 4 and gives 5. Without a
    // closing quote on this line the result is 0, no match.
    const std::size_t close = text.find(text.front(), 1);
    return close == std::string_view::npos ? 0 : close + 1;
}

// &[#A-Za-z0-9]*;
std::size_t entity_name(std::string_view text) {
    // For &amp; the run ends at 4, where the semicolon makes the length 5. An ampersand without
    // one matches no rule and comes out as a single unmatched byte.
    const std::size_t end = entity_byte.skip(text, 1);
    return text.substr(end).starts_with(';') ? end + 1 : 0;
}

// clang-format off
constexpr lang_rule rules[] = {
    {in_text,       one_of(chars::blank),                      same_state,    token::whitespace},

    {in_text,       literal("<!--"),                           in_comment,    token::comment},
    {in_comment,    literal("-->"),                            in_text,       token::comment},
    {in_comment,    one_of(chars::any),                        same_state,    token::comment},

    {in_text,       literal("<"),                              after_bracket, token::tag},
    {after_bracket, literal("/"),                              same_state,    token::tag},
    {after_bracket, literal("!"),                              in_tag,        token::tag},
    {after_bracket, starting_with(name_byte, name),            in_tag,        token::tag},
    {in_tag,        literal(">"),                              in_text,       token::tag},
    {in_tag,        literal("/>"),                             in_text,       token::tag},
    {in_tag,        one_of(chars::blank),                      same_state,    token::tag},
    {in_tag,        starting_with(name_byte, name),            same_state,    token::attribute_name},
    {in_tag,        literal("="),                              same_state,    token::equals},
    {in_tag,        starting_with(byte_set("\"'"), quoted),    same_state,    token::attribute_value},

    {in_text,       one_of(~byte_set("&<")),                   same_state,    token::plain_text},
    {in_text,       starting_with(byte_set("&"), entity_name), same_state,    token::entity},
};
// clang-format on

constexpr color_pair ink(color foreground) {
    return make_color_pair(foreground, color::transparent);
}

} // namespace

void zq_html_syntax_lexer::init() {
    // The base class keeps a span, not a copy, so the table has to outlive the lexer.
    zq_lang_syntax_lexer::init(rules);
}

color_pair zq_html_syntax_lexer::token_color(token_kind kind) const {
    switch (kind) {
    case whitespace:
    case plain_text: return ink(color::yellow);
    case comment: return ink(color::light_grey);
    case tag: return ink(color::light_green);
    case attribute_name: return ink(color::green);
    case equals:
    case entity: return ink(color::white);
    case attribute_value: return ink(color::light_magenta);
    // Reached by unmatched_token, such as a quote that isn't closed.
    default: return unmatched_color;
    }
}

color_pair zq_html_syntax_lexer::marker_color() const {
    return ink(color::light_blue);
}

} // namespace zq
