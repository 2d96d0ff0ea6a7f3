#include "eval/integer_program.h"

#include "eval/arithmetic.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <variant>

namespace zq {
namespace {

using operand = eval_integer_program::operand;
using operation = eval_integer_program::operation;

// Deep enough for any expression a person writes; the operations recurse as deep as they nest.
constexpr std::size_t max_nesting = 64;

template <eval_token Op> std::uint64_t compute_binary(const operation& self, eval_context& context) {
    try {
        const std::uint64_t a = eval_integer_program::value(self.operands[0], context);
        const std::uint64_t b = eval_integer_program::value(self.operands[1], context);
        return eval_compute_integer(a, b, Op);
    } catch (eval_error& error) {
        error.locate(self.position);
        throw;
    }
}

template <std::size_t... Tokens> constexpr auto binary_functions(std::index_sequence<Tokens...>) {
    return std::array{compute_binary<static_cast<eval_token>(Tokens)>...};
}

constexpr auto binary_function =
    binary_functions(std::make_index_sequence<static_cast<std::size_t>(eval_token::power) + 1>());

template <std::size_t Count> std::uint64_t compute_call(const operation& self, eval_context& context) {
    std::array<std::uint64_t, Count> arguments;
    for (std::size_t i = 0; i != Count; ++i)
        arguments[i] = eval_integer_program::value(self.operands[i], context);
    try {
        return self.function->integer_handler(arguments, context);
    } catch (eval_error& error) {
        error.blame(self.function->name);
        error.locate(self.position);
        throw;
    }
}

template <std::size_t... Counts> constexpr auto call_functions(std::index_sequence<Counts...>) {
    return std::array{compute_call<Counts>...};
}

constexpr auto call_function = call_functions(std::make_index_sequence<eval_function_desc::max_params + 1>());

std::uint64_t compute_negation(const operation& self, eval_context& context) {
    return 0 - eval_integer_program::value(self.operands[0], context);
}

std::uint64_t compute_selection(const operation& self, eval_context& context) {
    const std::uint64_t condition = eval_integer_program::value(self.operands[0], context);
    const std::uint64_t first = eval_integer_program::value(self.operands[1], context);
    const std::uint64_t second = eval_integer_program::value(self.operands[2], context);
    return condition != 0 ? first : second;
}

// What an instruction takes from the stack of operands, and how it computes them; nothing when it cannot be lowered.
struct lowering {
    eval_context& context;

    struct shape {
        std::size_t operand_count;
        std::uint64_t (*compute)(const operation&, eval_context&);
        const eval_function_desc* function = nullptr;
    };

    using outcome = std::optional<std::variant<operand, shape>>;

    outcome operator()(const eval_instruction::literal& literal) const {
        if (literal.value.type() != eval_value_type::integer)
            return std::nullopt;
        return operand{.what = operand::kind::number, .number = literal.value.to_int()};
    }

    outcome operator()(const eval_instruction::symbol& symbol) const {
        const std::uint64_t* const place = context.integer_symbol(symbol.name);
        if (!place)
            return std::nullopt;
        return operand{.what = operand::kind::symbol, .symbol = place};
    }

    outcome operator()(const eval_instruction::call& call) const {
        if (!call.function->integer_handler || call.argument_count > eval_function_desc::max_params)
            return std::nullopt;
        return shape{call.argument_count, call_function.at(call.argument_count), call.function};
    }

    outcome operator()(eval_instruction::binary binary) const {
        constexpr std::size_t operands_of_binary = 2;
        if (!eval_is_integer_operator(binary.op))
            return std::nullopt;
        return shape{operands_of_binary, binary_function.at(static_cast<std::size_t>(binary.op))};
    }

    outcome operator()(eval_instruction::negate) const { return shape{1, compute_negation}; }

    outcome operator()(eval_instruction::select) const {
        constexpr std::size_t operands_of_select = 3;
        return shape{operands_of_select, compute_selection};
    }
};

} // namespace

// The instructions are run on a stack of operands, as the evaluator runs them on values. Until all operations are
// made, they are known by their index.
std::optional<eval_integer_program> eval_integer_program::lower(const eval_program& program, eval_context& context) {
    if (program.fault)
        return std::nullopt;
    struct pending {
        operand what;
        std::size_t computed; // the index of the operation
        std::size_t depth;
    };
    std::vector<pending> stack;
    std::vector<std::size_t> computed_by;   // for each operand
    std::vector<std::size_t> first_operand; // for each operation
    eval_integer_program lowered;
    for (const eval_instruction& instruction : program.instructions) {
        const lowering::outcome next = std::visit(lowering{context}, instruction.what);
        if (!next)
            return std::nullopt;
        if (const auto* leaf = std::get_if<operand>(&*next)) {
            stack.push_back({*leaf, 0, 0});
            continue;
        }
        const auto& [count, compute, function] = std::get<lowering::shape>(*next);
        const auto taken = std::span(stack).last(count);
        first_operand.push_back(lowered.operands_.size());
        std::size_t depth = 0;
        for (const pending& each : taken) {
            lowered.operands_.push_back(each.what);
            computed_by.push_back(each.computed);
            depth = std::max(depth, each.depth + 1);
        }
        if (depth > max_nesting)
            return std::nullopt;
        stack.resize(stack.size() - count);
        lowered.operations_.push_back(
            {.compute = compute, .position = instruction.position, .function = function, .operand_count = count});
        stack.push_back({{.what = operand::kind::operation}, lowered.operations_.size() - 1, depth});
    }

    const auto resolve = [&lowered](operand& each, std::size_t computed) {
        if (each.what == operand::kind::operation)
            each.computed = &lowered.operations_[computed];
    };
    for (std::size_t i = 0; i != lowered.operations_.size(); ++i)
        lowered.operations_[i].operands = lowered.operands_.data() + first_operand[i];
    for (std::size_t i = 0; i != lowered.operands_.size(); ++i)
        resolve(lowered.operands_[i], computed_by[i]);
    lowered.root_ = stack.back().what;
    resolve(lowered.root_, stack.back().computed);
    return lowered;
}

} // namespace zq
