#pragma once
// The kinds of token in an expression. Those of the operators also name the operations.

namespace zq {

enum class eval_token {
    end,
    invalid, // a character that has no meaning
    literal,
    identifier,
    open,
    close,
    comma,
    question,
    colon,

    concat,
    logical_and,
    logical_xor,
    logical_or,
    bit_or,
    bit_xor,
    bit_and,
    equal,
    not_equal,
    less,
    less_equal,
    greater,
    greater_equal,
    text_equal,
    text_not_equal,
    text_less,
    text_less_equal,
    text_greater,
    text_greater_equal,
    shift_left,
    shift_right,
    plus,
    minus,
    times,
    divide,
    modulo,
    power,
};

} // namespace zq
