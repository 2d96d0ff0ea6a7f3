#include "eval/operators.h"

#include "eval/arithmetic.h"
#include "eval/error.h"

#include <cmath>

namespace zq {
namespace {

float compute_float(float a, float b, eval_token op) {
    if (op == eval_token::power)
        return static_cast<float>(std::pow(double{a}, double{b}));
    return eval_compute_common(a, b, op);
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
        return eval_value::from_qword(eval_compute_integer(a.to_int(), b.to_int(), op));
    const float result = compute_float(static_cast<float>(a.to_float()), static_cast<float>(b.to_float()), op);
    return eval_value::from_float(result);
}

} // namespace

void eval_fail(const char* message) {
    throw eval_error(message);
}

std::uint64_t eval_integer_power(std::uint64_t base, std::uint64_t exponent) {
    std::uint64_t result = 1;
    for (; exponent != 0; exponent >>= 1, base *= base) {
        if (exponent & 1)
            result *= base;
    }
    return result;
}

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

} // namespace zq
