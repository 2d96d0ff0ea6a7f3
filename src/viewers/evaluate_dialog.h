#pragma once
// The evaluator's own dialogs.

namespace zq {

class eval_context;

// The calculator: shows the value of an expression in every form that may be wanted.
void evaluate_dialog();

// Lists the functions that an expression can call in this context.
void show_eval_functions(const eval_context& context);

} // namespace zq
