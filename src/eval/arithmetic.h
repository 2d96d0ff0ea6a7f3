#pragma once
// The arithmetic that the operators of integers and floats share. It is inline, so that a program of integers computes
// in place.

#include "core/qword.h"
#include "eval/token.h"

#include <cstdint>

namespace zq {

// Throws eval_error with the message.
[[noreturn]] void eval_fail(const char* message);

template <class T> T eval_divisor(T number) {
    if (number == 0)
        eval_fail("division by zero");
    return number;
}

// The operators that integers and floats share.
template <class T> T eval_compute_common(T a, T b, eval_token op) {
    switch (op) {
    case eval_token::plus: return a + b;
    case eval_token::minus: return a - b;
    case eval_token::times: return a * b;
    case eval_token::divide: return a / eval_divisor(b);
    case eval_token::equal: return a == b;
    case eval_token::not_equal: return a != b;
    case eval_token::less: return a < b;
    case eval_token::less_equal: return a <= b;
    case eval_token::greater: return a > b;
    case eval_token::greater_equal: return a >= b;
    case eval_token::logical_and: return a != 0 && b != 0;
    case eval_token::logical_or: return a != 0 || b != 0;
    case eval_token::logical_xor: return (a != 0) != (b != 0);
    default: eval_fail("invalid operator");
    }
}

std::uint64_t eval_integer_power(std::uint64_t base, std::uint64_t exponent);

// What an operator gives for two integers, when eval_is_integer_operator() holds for it. Throws eval_error.
inline std::uint64_t eval_compute_integer(std::uint64_t a, std::uint64_t b, eval_token op) {
    switch (op) {
    case eval_token::modulo: return a % eval_divisor(b);
    case eval_token::bit_and: return a & b;
    case eval_token::bit_or: return a | b;
    case eval_token::bit_xor: return a ^ b;
    case eval_token::shift_left: return qword_shl(a, b);
    case eval_token::shift_right: return qword_shr(a, b);
    case eval_token::power: return eval_integer_power(a, b);
    default: return eval_compute_common(a, b, op);
    }
}

// Whether the operator gives an integer for two integers, as eval_compute_integer() computes it; the others compare or
// join their text.
constexpr bool eval_is_integer_operator(eval_token op) {
    switch (op) {
    case eval_token::concat:
    case eval_token::text_equal:
    case eval_token::text_not_equal:
    case eval_token::text_less:
    case eval_token::text_less_equal:
    case eval_token::text_greater:
    case eval_token::text_greater_equal: return false;
    default: return true;
    }
}

} // namespace zq
