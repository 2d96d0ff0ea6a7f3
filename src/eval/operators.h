#pragma once
// What the operators of the expression language compute.

#include "eval/token.h"
#include "eval/value.h"

namespace zq {

// Any operator between two operands. Numeric ones compute in single precision when either operand is a float, else
// on unsigned 64-bit integers. Throws eval_error.
eval_value eval_binary(const eval_value& a, const eval_value& b, eval_token op);

eval_value eval_negate(const eval_value& a);

} // namespace zq
