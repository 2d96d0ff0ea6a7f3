#include "eval/operators.h"

#include "core/qword.h"
#include "eval/error.h"

#include <array>
#include <cmath>
#include <utility>

namespace zq {
namespace {

template <class T> T divisor(T number) {
    if (number == 0)
        throw eval_error("division by zero");
    return number;
}

// The operators that integers and floats share.
template <class T> T compute_common(T a, T b, eval_token op) {
    switch (op) {
    case eval_token::plus: return a + b;
    case eval_token::minus: return a - b;
    case eval_token::times: return a * b;
    case eval_token::divide: return a / divisor(b);
    case eval_token::equal: return a == b;
    case eval_token::not_equal: return a != b;
    case eval_token::less: return a < b;
    case eval_token::less_equal: return a <= b;
    case eval_token::greater: return a > b;
    case eval_token::greater_equal: return a >= b;
    case eval_token::logical_and: return a != 0 && b != 0;
    case eval_token::logical_or: return a != 0 || b != 0;
    case eval_token::logical_xor: return (a != 0) != (b != 0);
    default: throw eval_error("invalid operator");
    }
}

std::uint64_t integer_power(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1, base *= base) {
        if (exponent & 1)
            result *= base;
    }
    return result;
}

std::uint64_t compute_integer(std::uint64_t a, std::uint64_t b, eval_token op) {
    switch (op) {
    case eval_token::modulo: return a % divisor(b);
    case eval_token::bit_and: return a & b;
    case eval_token::bit_or: return a | b;
    case eval_token::bit_xor: return a ^ b;
    case eval_token::shift_left: return qword_shl(a, b);
    case eval_token::shift_right: return qword_shr(a, b);
    case eval_token::power: return integer_power(a, b);
    default: return compute_common(a, b, op);
    }
}

float compute_float(float a, float b, eval_token op) {
    if (op == eval_token::power)
        return static_cast<float>(std::pow(double{a}, double{b}));
    return compute_common(a, b, op);
}

// The shorter text is the smaller one; only texts of one length are compared by their bytes.
std::strong_ordering eval_text_compare(const eval_value& a, const eval_value& b) {
    const std::string left = a.to_text();
    const std::string right = b.to_text();
    return left.size() != right.size() ? left.size() <=> right.size() : left.compare(right) <=> 0;
}

eval_value eval_concat(const eval_value& a, const eval_value& b) {
    return eval_value::from_text(a.to_text() + b.to_text());
}

eval_value compute_number(const eval_value& a, const eval_value& b, eval_token op) {
    if (a.type() != eval_value_type::floating && b.type() != eval_value_type::floating)
        return eval_value::from_qword(compute_integer(a.to_int(), b.to_int(), op));
    const float result = compute_float(static_cast<float>(a.to_float()), static_cast<float>(b.to_float()), op);
    return eval_value::from_float(result);
}

// A function of its own for each operator, so that the switch of compute_integer() is decided when it is compiled.
template <eval_token Op> std::uint64_t integer_operation(std::uint64_t a, std::uint64_t b) {
    return compute_integer(a, b, Op);
}

template <std::size_t... Tokens> constexpr auto integer_operations(std::index_sequence<Tokens...>) {
    return std::array<eval_integer_operation, sizeof...(Tokens)>{integer_operation<static_cast<eval_token>(Tokens)>...};
}

} // namespace

eval_value eval_binary(const eval_value& a, const eval_value& b, eval_token op) {
    switch (op) {
    case eval_token::concat: return eval_concat(a, b);
    case eval_token::text_equal: return eval_value::from_int(std::is_eq(eval_text_compare(a, b)));
    case eval_token::text_not_equal: return eval_value::from_int(std::is_neq(eval_text_compare(a, b)));
    case eval_token::text_less: return eval_value::from_int(std::is_lt(eval_text_compare(a, b)));
    case eval_token::text_less_equal: return eval_value::from_int(std::is_lteq(eval_text_compare(a, b)));
    case eval_token::text_greater: return eval_value::from_int(std::is_gt(eval_text_compare(a, b)));
    case eval_token::text_greater_equal: return eval_value::from_int(std::is_gteq(eval_text_compare(a, b)));
    default: return compute_number(a, b, op);
    }
}

eval_value eval_negate(const eval_value& a) {
    if (a.type() == eval_value_type::floating)
        return eval_value::from_float(-a.to_float());
    return eval_value::from_qword(0 - a.to_int());
}

eval_integer_operation eval_integer_operation_of(eval_token op) {
    static constexpr auto operations =
        integer_operations(std::make_index_sequence<static_cast<std::size_t>(eval_token::power) + 1>());
    switch (op) {
    case eval_token::concat:
    case eval_token::text_equal:
    case eval_token::text_not_equal:
    case eval_token::text_less:
    case eval_token::text_less_equal:
    case eval_token::text_greater:
    case eval_token::text_greater_equal: return nullptr;
    default: return operations.at(static_cast<std::size_t>(op));
    }
}

} // namespace zq
