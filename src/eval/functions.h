#pragma once
// Finding, calling and describing the rows of function tables. A caller's own table always comes before the built-in.

#include "eval/context.h"

#include <string>
#include <string_view>

namespace zq {

constexpr std::size_t eval_max_function_name = 16;

// Throws eval_error when there is no such function or it takes another number of arguments.
const eval_function_desc& eval_find_function(std::string_view name, std::size_t argument_count,
                                             eval_function_table own_functions);

// Puts the function's name before the message of a failure.
eval_value eval_invoke(const eval_function_desc& function, eval_value_list args, eval_context& context);

// The declaration and help text of the functions with this name, or of all for an empty one.
std::string eval_help_text(std::string_view name, eval_function_table own_functions);

} // namespace zq
