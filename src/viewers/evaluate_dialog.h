#pragma once
// The calculator: shows the value of an expression in every form that may be wanted.

namespace zq {

void evaluate_dialog();

} // namespace zq
