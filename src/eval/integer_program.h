#pragma once
// An expression whose every value is an integer, run on plain numbers: evaluating it makes no values and allocates
// nothing.

#include "eval/context.h"
#include "eval/operators.h"
#include "eval/program.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

class eval_integer_program {
public:
    // Nothing unless every literal, symbol, call and operation of the program gives an integer, for certain and
    // without making a value. Binds the program's symbols in the context.
    static std::optional<eval_integer_program> lower(const eval_program& program, eval_context& context);

    // Gives what evaluating the program gives, and fails as that does: throws eval_error.
    [[nodiscard]] std::uint64_t run(eval_context& context);

    // What one or two instructions lower to. The value on the top of the stack is kept apart from those below it.
    struct step {
        enum class kind : std::uint8_t {
            literal,
            symbol,
            call,
            operation,            // of the top and the value below it
            operation_on_literal, // of the top and `number`: a literal followed by the operation
            operation_on_symbol,  // of the top and `symbol`: a symbol followed by the operation
            negate,
            select,
        };

        kind what;
        int position; // where the instruction that may fail reports it
        std::uint64_t number = 0;
        const std::uint64_t* symbol = nullptr;
        eval_integer_operation operation = nullptr;
        const eval_function_desc* function = nullptr;
        std::size_t argument_count = 0;
    };

private:
    std::vector<step> steps_;
    std::vector<std::uint64_t> below_top_; // as many as the program needs
};

} // namespace zq
