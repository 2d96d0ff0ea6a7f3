#include "eval/functions.h"

#include "core/format.h"
#include "eval/builtins.h"
#include "eval/error.h"

#include <algorithm>

namespace zq {
namespace {

std::string_view type_name(eval_param_type type) {
    switch (type) {
    case eval_param_type::integer: return "INT";
    case eval_param_type::string: return "STRING";
    case eval_param_type::floating: return "FLOAT";
    case eval_param_type::any: return "ANY";
    default: return "...";
    }
}

std::span<const eval_param_type> parameters(const eval_function_desc& function) {
    return {function.param_types.begin(), std::ranges::find(function.param_types, eval_param_type::none)};
}

bool takes(const eval_function_desc& function, std::size_t argument_count) {
    const auto declared = parameters(function);
    if (!declared.empty() && declared.back() == eval_param_type::rest)
        return argument_count >= declared.size() - 1;
    return argument_count == declared.size();
}

std::string eval_describe(const eval_function_desc& function) {
    std::string list;
    for (const eval_param_type type : parameters(function))
        list.append(list.empty() ? "" : ", ").append(type_name(type));
    return fmt_string("%s(%s)", function.name, list);
}

} // namespace

const eval_function_desc& eval_find_function(std::string_view name, std::size_t argument_count,
                                             eval_function_table own_functions) {
    if (name.size() > eval_max_function_name)
        throw eval_error("invalid function, function name too long");
    for (const eval_function_table table : {own_functions, eval_builtin_functions()}) {
        const auto row = std::ranges::find(table, name, &eval_function_desc::name);
        if (row == table.end())
            continue;
        if (!takes(*row, argument_count))
            throw eval_error(
                fmt_string("invalid params to function %s, declaration is: %s", name, eval_describe(*row)));
        return *row;
    }
    throw eval_error(fmt_string("unknown function %s", name));
}

eval_value eval_invoke(const eval_function_desc& function, eval_value_list args, eval_context& context) {
    try {
        return function.handler(args, context);
    } catch (eval_error& error) {
        error.blame(function.name);
        throw;
    }
}

std::string eval_help_text(std::string_view name, eval_function_table own_functions) {
    std::string text;
    for (const eval_function_table table : {own_functions, eval_builtin_functions()}) {
        for (const eval_function_desc& row : table) {
            if (name.empty() || row.name == name)
                text += fmt_string("%s%s%s\n\n", eval_describe(row), row.help.empty() ? "" : "\n", row.help);
        }
    }
    return text;
}

} // namespace zq
