#pragma once
// The evaluator's entry points: evaluate a text once, or parse it once and evaluate it many times.

#include "eval/context.h"
#include "eval/error.h"
#include "eval/integer_program.h"
#include "eval/program.h"
#include "eval/value.h"

#include <string_view>
#include <vector>

namespace zq {

class eval_expression {
public:
    // Never fails: a fault in the text is reported by evaluate(), unless what precedes it fails first.
    // The context must outlive the expression.
    eval_expression(std::string_view text, eval_context& context);

    // Throws eval_error. Symbols are looked up anew each time.
    [[nodiscard]] eval_value evaluate();
    // The same as evaluate().to_int().
    [[nodiscard]] std::uint64_t evaluate_integer() {
        return integers_ ? integers_->run(context_) : evaluate().to_int();
    }

private:
    eval_context& context_;
    eval_program program_;
    std::vector<eval_value> stack_;
    std::optional<eval_integer_program> integers_; // when it computes with nothing but integers
};

// Both throw eval_error.
[[nodiscard]] eval_value evaluate_expression(std::string_view text, eval_context& context);
[[nodiscard]] eval_value evaluate_expression(std::string_view text);

} // namespace zq
