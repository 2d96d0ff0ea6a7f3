#include "eval/expression.h"

#include "core/format.h"
#include "eval/functions.h"
#include "eval/operators.h"
#include "eval/parser.h"

namespace zq {
namespace {

constexpr std::size_t max_reported_symbol = 32;

// Carries out one instruction on the top of the stack.
struct machine {
    std::vector<eval_value>& stack;
    eval_context& context;

    eval_value_list top(std::size_t count) const { return eval_value_list(stack).last(count); }

    void replace_top(std::size_t count, eval_value result) const {
        for (; count != 0; --count)
            stack.pop_back();
        stack.push_back(std::move(result));
    }

    void operator()(const eval_instruction::literal& literal) const { stack.push_back(literal.value); }

    void operator()(const eval_instruction::symbol& symbol) const {
        std::optional<eval_value> value = context.symbol_handler(symbol.name);
        if (!value)
            throw eval_error(fmt_string("unknown symbol: %s", symbol.name.substr(0, max_reported_symbol)));
        stack.push_back(std::move(*value));
    }

    void operator()(const eval_instruction::call& call) const {
        replace_top(call.argument_count, eval_invoke(*call.function, top(call.argument_count), context));
    }

    void operator()(eval_instruction::binary binary) const {
        const eval_value_list operands = top(2);
        replace_top(operands.size(), eval_binary(operands[0], operands[1], binary.op));
    }

    void operator()(eval_instruction::negate) const { stack.back() = eval_negate(stack.back()); }

    void operator()(eval_instruction::select) const {
        const eval_value_list operands = top(3);
        replace_top(operands.size(), operands[0].to_int() != 0 ? operands[1] : operands[2]);
    }
};

} // namespace

eval_expression::eval_expression(std::string_view text, eval_context& context)
    : context_(context), program_(eval_parse(text, context.function_handler())),
      integers_(eval_integer_program::lower(program_, context)) {}

eval_value eval_expression::evaluate() {
    if (integers_)
        return eval_value::from_qword(integers_->run(context_));
    stack_.clear();
    for (const eval_instruction& instruction : program_.instructions) {
        try {
            std::visit(machine{stack_, context_}, instruction.what);
        } catch (eval_error& error) {
            error.locate(instruction.position);
            throw;
        }
    }
    if (program_.fault)
        throw *program_.fault;
    return std::move(stack_.back());
}

eval_value evaluate_expression(std::string_view text, eval_context& context) {
    return eval_expression(text, context).evaluate();
}

eval_value evaluate_expression(std::string_view text) {
    eval_context nothing_added;
    return evaluate_expression(text, nothing_added);
}

} // namespace zq
