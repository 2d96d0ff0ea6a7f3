#include "eval/integer_program.h"

#include <algorithm>

namespace zq {
namespace {

using step = eval_integer_program::step;

// Each alternative answers the step that the instruction lowers to, or nothing.
struct lowering {
    eval_context& context;
    int position;

    std::optional<step> operator()(const eval_instruction::literal& literal) const {
        if (literal.value.type() != eval_value_type::integer)
            return std::nullopt;
        return step{.what = step::kind::literal, .position = position, .number = literal.value.to_int()};
    }

    std::optional<step> operator()(const eval_instruction::symbol& symbol) const {
        const std::uint64_t* const place = context.integer_symbol(symbol.name);
        if (!place)
            return std::nullopt;
        return step{.what = step::kind::symbol, .position = position, .symbol = place};
    }

    std::optional<step> operator()(const eval_instruction::call& call) const {
        if (!call.function->integer_handler)
            return std::nullopt;
        return step{.what = step::kind::call,
                    .position = position,
                    .function = call.function,
                    .argument_count = call.argument_count};
    }

    std::optional<step> operator()(eval_instruction::binary binary) const {
        const eval_integer_operation operation = eval_integer_operation_of(binary.op);
        if (!operation)
            return std::nullopt;
        return step{.what = step::kind::operation, .position = position, .operation = operation};
    }

    std::optional<step> operator()(eval_instruction::negate) const {
        return step{.what = step::kind::negate, .position = position};
    }

    std::optional<step> operator()(eval_instruction::select) const {
        return step{.what = step::kind::select, .position = position};
    }
};

// How many values a step takes from the stack, and how many it puts back.
std::pair<std::size_t, std::size_t> stack_effect(const step& step) {
    constexpr std::size_t operands_of_binary = 2;
    constexpr std::size_t operands_of_select = 3;
    switch (step.what) {
    case step::kind::call: return {step.argument_count, 1};
    case step::kind::operation: return {operands_of_binary, 1};
    case step::kind::operation_on_literal:
    case step::kind::operation_on_symbol:
    case step::kind::negate: return {1, 1};
    case step::kind::select: return {operands_of_select, 1};
    default: return {0, 1};
    }
}

// A literal or a symbol that is the second operand of the operation after it is taken into the operation, which spares
// a trip through the stack. Neither can fail, so the operation still reports what fails.
bool fuse(step& last, const step& operation) {
    if (operation.what != step::kind::operation ||
        (last.what != step::kind::literal && last.what != step::kind::symbol))
        return false;
    const step::kind fused =
        last.what == step::kind::literal ? step::kind::operation_on_literal : step::kind::operation_on_symbol;
    last = {.what = fused,
            .position = operation.position,
            .number = last.number,
            .symbol = last.symbol,
            .operation = operation.operation};
    return true;
}

} // namespace

std::optional<eval_integer_program> eval_integer_program::lower(const eval_program& program, eval_context& context) {
    if (program.fault)
        return std::nullopt;
    eval_integer_program lowered;
    std::size_t depth = 0;
    std::size_t deepest = 0;
    for (const eval_instruction& instruction : program.instructions) {
        const std::optional<step> next = std::visit(lowering{context, instruction.position}, instruction.what);
        if (!next)
            return std::nullopt;
        const auto [taken, given] = stack_effect(*next);
        depth = depth - taken + given;
        deepest = std::max(deepest, depth);
        if (lowered.steps_.empty() || !fuse(lowered.steps_.back(), *next))
            lowered.steps_.push_back(*next);
    }
    // The first value that is pushed pushes down a top that holds nothing yet, and a call puts its last argument
    // beside the others.
    lowered.below_top_.resize(deepest + 1);
    return lowered;
}

std::uint64_t eval_integer_program::run(eval_context& context) {
    std::uint64_t top = 0;
    std::uint64_t* free = below_top_.data(); // the first free place below the top
    const step* current = nullptr;
    try {
        for (const step& each : steps_) {
            current = &each;
            switch (each.what) {
            case step::kind::literal:
                *free++ = top;
                top = each.number;
                break;
            case step::kind::symbol:
                *free++ = top;
                top = *each.symbol;
                break;
            case step::kind::call: {
                *free = top;
                std::uint64_t* const arguments = free + 1 - each.argument_count;
                top = each.function->integer_handler(eval_integer_list(arguments, each.argument_count), context);
                free = arguments;
                break;
            }
            case step::kind::operation: top = each.operation(*--free, top); break;
            case step::kind::operation_on_literal: top = each.operation(top, each.number); break;
            case step::kind::operation_on_symbol: top = each.operation(top, *each.symbol); break;
            case step::kind::negate: top = 0 - top; break;
            case step::kind::select: {
                const std::uint64_t second = top;
                const std::uint64_t first = *--free;
                top = *--free != 0 ? first : second;
                break;
            }
            }
        }
    } catch (eval_error& error) {
        if (current->what == step::kind::call)
            error.blame(current->function->name);
        error.locate(current->position);
        throw;
    }
    return top;
}

} // namespace zq
