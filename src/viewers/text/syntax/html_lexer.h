/*
 * Declares the token kinds and colours of HTML; cutting the text is left to the inherited
 * next_token, which works from the rules that init hands over.
 */
#pragma once
// Highlighting for HTML, in fixed colours.

#include "viewers/text/syntax/lang_lexer.h"

namespace zq {

class zq_html_syntax_lexer : public zq_lang_syntax_lexer {
public:
    enum token : token_kind {
        whitespace = unmatched_token + 1,
        plain_text,
        comment,
        tag,
        attribute_name,
        equals,
        attribute_value,
        entity,
    };

    // Has to run before the first next_token, which looks up its state in the index built here.
    void init();

    std::string_view name() const override { return "HTML"; }
    color_pair token_color(token_kind kind) const override;
    color_pair marker_color() const override;
};

} // namespace zq
