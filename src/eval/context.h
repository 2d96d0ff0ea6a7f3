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
using eval_integer_list = std::span<const std::uint64_t>;
using eval_integer_function = std::uint64_t (*)(eval_integer_list args, eval_context& context);

// A row of a function table.
struct eval_function_desc {
    static constexpr std::size_t max_params = 8;

    std::string_view name;
    // Gets as many arguments as the row declares, to be read with to_int(), to_text() or to_float(), and fails by
    // throwing eval_error. The context is that of the running evaluation.
    eval_value (*handler)(eval_value_list args, eval_context& context);
    std::array<eval_param_type, max_params> param_types;
    std::string_view help;
    // The same function on plain numbers, for a row whose parameters are all INT and whose result is always an integer.
    // An expression of integers alone calls it without making values. Rows made by eval_integer_row() have it.
    eval_integer_function integer_handler = nullptr;
};

template <eval_integer_function Function> eval_value eval_integer_adapter(eval_value_list args, eval_context& context) {
    std::array<std::uint64_t, eval_function_desc::max_params> numbers{};
    for (std::size_t i = 0; i != args.size(); ++i)
        numbers[i] = args[i].to_int();
    return eval_value::from_qword(Function(std::span(numbers).first(args.size()), context));
}

// A row of INT parameters only, whose function gives an integer.
template <eval_integer_function Function>
constexpr eval_function_desc eval_integer_row(std::string_view name,
                                              std::array<eval_param_type, eval_function_desc::max_params> param_types,
                                              std::string_view help = {}) {
    return {name, eval_integer_adapter<Function>, param_types, help, Function};
}

using eval_function_table = std::span<const eval_function_desc>;

// The base class adds nothing: it is the context of an expression that knows only the built-in functions.
class eval_context {
public:
    virtual ~eval_context() = default;

    // Looked up before the built-in functions. The rows must outlive the expressions that use them.
    virtual eval_function_table function_handler() const { return {}; }
    // The value of an identifier, or nothing when it is unknown. May throw eval_error to say why.
    virtual std::optional<eval_value> symbol_handler(std::string_view /*name*/) { return std::nullopt; }
    // Where the value of a symbol is kept, for a symbol that is an integer for as long as the context lives: an
    // expression then reads it there instead of asking symbol_handler(). Null for any other name.
    virtual const std::uint64_t* integer_symbol(std::string_view /*name*/) { return nullptr; }
};

} // namespace zq
