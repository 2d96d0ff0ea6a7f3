/*
 * Declares the token kinds of C and C++ on top of the rule-driven base lexer, and overrides
 * config_changed and next_token along with the colours.
 */
#pragma once
// Highlighting for C and C++, in the colours of the palette "syntax/c/default".

#include "core/settings/palette.h"
#include "viewers/text/syntax/lang_lexer.h"

namespace zq {

class zq_c_syntax_lexer : public zq_lang_syntax_lexer {
public:
    enum token : token_kind {
        // Counts on from unmatched_token, so whitespace is 2 and symbol 11, clear of no_token and
        // unmatched_token.
        whitespace = unmatched_token + 1,
        comment,
        preprocessor,
        identifier,
        reserved,
        integer,
        floating,
        string,
        character,
        symbol,
    };

    void init();

    std::string_view name() const override { return "C/C++"; }
    void config_changed() override;
    lexer_token next_token(std::string_view text, text_pos pos, bool at_line_start, lexer_state& state) const override;
    color_pair token_color(token_kind kind) const override;
    color_pair marker_color() const override;

private:
    view_palette palette_;
};

} // namespace zq
