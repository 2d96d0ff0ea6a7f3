#pragma once
// A parsed expression: instructions for a stack machine, operands before their operation.

#include "eval/context.h"
#include "eval/error.h"
#include "eval/token.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq {

struct eval_instruction {
    struct literal {
        eval_value value;
    };
    struct symbol {
        std::string name;
    };
    struct call {
        const eval_function_desc* function;
        std::size_t argument_count;
    };
    struct binary {
        eval_token op;
    };
    struct negate {};
    struct select {};
    using operation = std::variant<literal, symbol, call, binary, negate, select>;

    operation what;
    int position; // where in the text a failure of this instruction is reported
};

struct eval_program {
    std::vector<eval_instruction> instructions;
    // The fault that ended the parse. The instructions before it still run, as they may fail first.
    std::optional<eval_error> fault;
};

} // namespace zq
