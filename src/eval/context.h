#pragma once
// How a caller adds functions and symbols of its own to the expression language.

#include "eval/value.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace zq {

class eval_context;

enum class eval_param_type {
    none, // ends the list
    integer,
    string,
    floating,
    any,
    rest, // any number of further arguments
};

using eval_value_list = std::span<const eval_value>;

// A row of a function table.
struct eval_function_desc {
    static constexpr std::size_t max_params = 8;

    std::string_view name;
    // Gets as many arguments as the row declares, to be read with to_int(), to_text() or to_float(), and fails by
    // throwing eval_error. The context is that of the running evaluation.
    eval_value (*handler)(eval_value_list args, eval_context& context);
    std::array<eval_param_type, max_params> param_types;
    std::string_view help;
};

using eval_function_table = std::span<const eval_function_desc>;

// The base class adds nothing: it is the context of an expression that knows only the built-in functions.
class eval_context {
public:
    virtual ~eval_context() = default;

    // Looked up before the built-in functions. The rows must outlive the expressions that use them.
    virtual eval_function_table function_handler() const { return {}; }
    // The value of an identifier, or nothing when it is unknown. May throw eval_error to say why.
    virtual std::optional<eval_value> symbol_handler(std::string_view /*name*/) { return std::nullopt; }
};

} // namespace zq
