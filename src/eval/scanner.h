#pragma once
// Splits an expression into tokens. The longest match wins; a malformed string literal is passed over.

#include "core/strings.h"
#include "eval/token.h"
#include "eval/value.h"

#include <optional>
#include <string_view>

namespace zq {

struct eval_lexeme {
    eval_token kind = eval_token::end;
    std::string_view text;
    std::optional<eval_value> value; // of a literal
};

class eval_scanner {
public:
    explicit eval_scanner(std::string_view text) : text_(up_to_nul(text)) {}

    eval_lexeme next();

    // Where the last match began, blanks included. Reaching the end of the text doesn't move it.
    int token_position() const { return static_cast<int>(token_position_); }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    std::size_t token_position_ = 0;
};

} // namespace zq
