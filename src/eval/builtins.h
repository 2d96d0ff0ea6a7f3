#pragma once
// The functions that every expression can call.

#include "eval/context.h"

namespace zq {

eval_function_table eval_builtin_functions();

} // namespace zq
