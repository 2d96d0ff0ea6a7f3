/*
 * Lexes forward line by line and remembers the state at every 64th line start, so that a jump
 * needn't begin at the top. `next_` tells where the lexer stands; move_to() brings it to the
 * wanted line and lex_line() advances it by one. After a change of the text, forget_from() must
 * drop the states that may no longer hold.
 */
#include "viewers/text/token_reader.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t checkpoint_distance = 64;

} // namespace

void token_reader::set_lexer(const zq_syntax_lexer* lexer) {
    lexer_ = lexer;
    next_ = {.state = lexer ? lexer->initial_state() : 0};
    checkpoints_ = {next_};
}

void token_reader::forget_from(std::size_t line) {
    // The start of `line` itself may change as well, since the piece before it looked ahead.
    while (checkpoints_.size() > 1 && checkpoints_.back().line >= line)
        checkpoints_.pop_back();
    // Without a lexer there may be no checkpoint at all to return to.
    if (lexer_ && next_.line >= line)
        next_ = checkpoints_.back();
}

std::vector<lexer_token> token_reader::tokens_of(std::size_t line) {
    move_to(line);
    std::vector<lexer_token> tokens;
    lex_line(&tokens);
    return tokens;
}

void token_reader::move_to(std::size_t line) {
    const line_start& checkpoint = checkpoints_[std::min(line / checkpoint_distance, checkpoints_.size() - 1)];
    // Keeps the current place if it lies between the checkpoint and the wanted line, which makes
    // reading in sequence cheap.
    if (next_.line > line || next_.line < checkpoint.line)
        next_ = checkpoint;
    while (next_.line < line)
        lex_line(nullptr);
}

void token_reader::lex_line(std::vector<lexer_token>* tokens) {
    const std::size_t line = next_.line;
    const bool goes_on = lines_.record(line).lineend_length == 0 && line + 1 < lines_.line_count();
    std::string_view text = lines_.text(line);
    const std::size_t length = text.size();
    if (goes_on) {
        two_pieces_ = text;
        text = two_pieces_ += lines_.text(line + 1);
    }

    lexer_token token = next_.overhang;
    std::size_t column = 0;
    while (true) {
        // A token may reach into the next piece: one of 20 bytes at column 500 of 512 is listed
        // with 12, and the other 8 become the overhang.
        if (tokens && token.length > 0)
            tokens->push_back({token.kind, std::min(token.length, length - column)});
        column += token.length;
        if (column >= length)
            break;
        const bool at_line_start = column == 0 && !next_.continues_line;
        token = lexer_->next_token(text.substr(column), {line, column}, at_line_start, next_.state);
    }
    // An empty text tells the lexer that the line has ended, so that it can adjust its state.
    // Between two pieces this is left out.
    if (!goes_on)
        lexer_->next_token({}, {line, length}, length == 0 && !next_.continues_line, next_.state);

    next_ = {line + 1, next_.state, goes_on, {token.kind, column - length}};
    // Holds only for the first line not yet covered, so going over old lines again adds no
    // duplicates.
    if (next_.line == checkpoints_.size() * checkpoint_distance)
        checkpoints_.push_back(next_);
}

} // namespace zq
