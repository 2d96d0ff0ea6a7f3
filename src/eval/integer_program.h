#pragma once
// An expression whose every value is an integer, computed on plain numbers: evaluating it makes no values and
// allocates nothing.

#include "eval/context.h"
#include "eval/program.h"
#include "eval/token.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

class eval_integer_program {
public:
    // The parts point at each other.
    eval_integer_program(const eval_integer_program&) = delete;
    eval_integer_program(eval_integer_program&&) = default;
    eval_integer_program& operator=(eval_integer_program&&) = default;

    // Nothing unless every literal, symbol, call and operation of the program gives an integer, for certain and
    // without making a value, and its operations nest no deeper than they may. Binds the program's symbols in the
    // context.
    static std::optional<eval_integer_program> lower(const eval_program& program, eval_context& context);

    // Gives what evaluating the program gives, and fails as that does: throws eval_error.
    [[nodiscard]] std::uint64_t run(eval_context& context) const { return value(root_, context); }

    // The program is a tree of operations, each a function of its own, whose operands are numbers, symbols or other
    // operations. An operation computes its operands in the order of the instructions.
    struct operation;
    struct operand {
        enum class kind : std::uint8_t { number, symbol, operation };

        kind what = kind::number;
        std::uint64_t number = 0;
        const std::uint64_t* symbol = nullptr;
        const operation* computed = nullptr;
    };
    struct operation {
        std::uint64_t (*compute)(const operation& self, eval_context& context);
        int position; // where the instruction reports a failure
        const eval_function_desc* function = nullptr;
        const operand* operands = nullptr;
        std::size_t operand_count = 0;
    };

    static std::uint64_t value(const operand& operand, eval_context& context) {
        switch (operand.what) {
        case operand::kind::number: return operand.number;
        case operand::kind::symbol: return *operand.symbol;
        default: return operand.computed->compute(*operand.computed, context);
        }
    }

private:
    eval_integer_program() = default;

    std::vector<operation> operations_;
    std::vector<operand> operands_;
    operand root_;
};

} // namespace zq
