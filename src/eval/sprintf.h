#pragma once
// The expression language's sprintf.

#include "eval/context.h"

#include <string>
#include <string_view>

namespace zq {

// Formats as C does, up to 511 characters. Throws eval_error for a missing argument or a malformed conversion.
std::string eval_format(std::string_view format, eval_value_list args);

} // namespace zq
