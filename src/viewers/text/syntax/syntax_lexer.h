#pragma once
// The interface of syntax highlighting: a lexer cuts a line into tokens and gives each kind of token a colour.

#include "core/color.h"
#include "core/object.h"
#include "viewers/text/text_pos.h"

#include <span>
#include <string_view>

namespace zq {

// Carried from token to token and from line to line. Each lexer gives states and token kinds its own meaning.
using lexer_state = int;
using token_kind = int;

constexpr token_kind no_token = 0;

struct lexer_token {
    token_kind kind = no_token;
    std::size_t length = 0;
};

class zq_syntax_lexer : public Object {
public:
    virtual std::string_view name() const = 0;
    virtual void config_changed() {}

    virtual lexer_state initial_state() const { return 1; }
    // The token at the start of `text`, the rest of the line from `pos` on. It is at least one byte long, except for
    // the last call of every line, which gets an empty text.
    virtual lexer_token next_token(std::string_view text, text_pos pos, bool at_line_start,
                                   lexer_state& state) const = 0;

    virtual color_pair token_color(token_kind kind) const = 0;
    // Of the marks for the end of a line and of the text.
    virtual color_pair marker_color() const = 0;
};

// The lexers that the user may choose from, borrowed.
using lexer_list = std::span<const owned<zq_syntax_lexer>>;

} // namespace zq
