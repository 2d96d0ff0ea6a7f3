#pragma once
// The grammar of expressions.

#include "eval/context.h"
#include "eval/program.h"

#include <string_view>

namespace zq {

// Calls are bound to the rows of `functions`, or else to the built-in ones.
eval_program eval_parse(std::string_view text, eval_function_table functions);

} // namespace zq
