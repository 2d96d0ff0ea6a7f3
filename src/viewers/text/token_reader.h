#pragma once
// Runs a lexer over the lines of a text.
//
// The pieces of a long line are lexed as the one line they are: the end of a piece is not a line end, and a token that
// begins in one piece may reach into the next.

#include "viewers/text/line_table.h"
#include "viewers/text/syntax/syntax_lexer.h"

namespace zq {

class token_reader {
public:
    // The table and the lexer are borrowed. Without a lexer no tokens can be read.
    explicit token_reader(const line_table& lines) : lines_(lines) {}
    void set_lexer(const zq_syntax_lexer* lexer);
    const zq_syntax_lexer* lexer() const { return lexer_; }

    // To be called after the text has changed at or after the start of `line`.
    void forget_from(std::size_t line);

    // Tokens that cover the line exactly. Quickest for one line after the other.
    std::vector<lexer_token> tokens_of(std::size_t line);

private:
    // All that lexing a line needs to know about the lines before it.
    struct line_start {
        std::size_t line = 0;
        lexer_state state = 0;
        bool continues_line = false;
        lexer_token overhang; // what is left of a token that began in the previous piece
    };

    void move_to(std::size_t line);
    void lex_line(std::vector<lexer_token>* tokens);

    const line_table& lines_;
    const zq_syntax_lexer* lexer_ = nullptr;
    std::vector<line_start> checkpoints_; // at even distances from line 0 on, as far as the text has been lexed
    line_start next_;
    std::string two_pieces_;
};

} // namespace zq
