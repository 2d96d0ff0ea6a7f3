#pragma once
// A value written out in every form that may be wanted, one to a line.

#include "eval/value.h"

namespace zq {

std::string eval_value_report(const eval_value& value);

} // namespace zq
