/*
 * Holds the built-in functions of the expression language and the table that describes them to the
 * evaluator. Handlers index their arguments without checking how many there are, so they depend on
 * the parameter list in their row. They convert each argument as they read it, and answer with a
 * value or throw eval_error. Functions of integers alone work on plain numbers, and
 * eval_integer_row() wraps them for callers that hold values. call_eval() leads back into the
 * evaluator and therefore counts its own nesting.
 */
#include "eval/builtins.h"

#include "core/format.h"
#include "core/strings.h"
#include "eval/expression.h"
#include "eval/functions.h"
#include "eval/sprintf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zq {
namespace {

constexpr int max_eval_depth = 100;

// Not an eval_error: the names of all the calls on its way out would crowd out the message.
struct eval_too_deep {};

// Evaluates its argument as an expression in the caller's context, so that the caller's symbols
// and functions work there too. The static depth counts the calls now running, whatever context
// they belong to, and the destructor of `level` lowers it on a return as well as on an exception.
eval_value call_eval(eval_value_list args, eval_context& context) {
    static int depth = 0;
    struct level {
        level() { ++depth; }
        ~level() { --depth; }
    } const entered;

    // `entered` is declared outside the try block so that this call is still counted in the
    // handler. Declared inside, it would be gone by then, and the test for the outermost call
    // would be off by one.
    try {
        // The count already includes this call: 100 nested calls may run, and the 101st throws.
        if (depth > max_eval_depth)
            throw eval_too_deep();
        return evaluate_expression(args[0].to_text(), context);
    } catch (const eval_too_deep&) {
        // Inner calls pass the exception on untouched. Only the outermost, at depth 1, turns it
        // into an eval_error, so the message is made once.
        if (depth > 1)
            throw;
        throw eval_error("parser stack overflow");
    }
}

eval_value call_help(eval_value_list, eval_context& context) {
    return eval_value::from_text(eval_help_text("", context.function_handler()));
}

eval_value call_whatis(eval_value_list args, eval_context& context) {
    const std::string name = bytes_to_text(bytes_of(args[0].to_text()));
    // An overlong name fails before it is looked up, with an eval_error that carries no message.
    if (name.size() > eval_max_function_name)
        throw eval_error();
    std::string text = eval_help_text(name, context.function_handler());
    // The empty name needs its own test, because eval_help_text() takes it as a request for the
    // whole list, as call_help() uses it, and would not come back empty.
    if (name.empty() || text.empty())
        throw eval_error(fmt_string("no such function \"%s\"", name));
    return eval_value::from_text(std::move(text));
}

// Never returns; the result type is there to fit the handler type of the table.
eval_value call_error(eval_value_list args, eval_context&) {
    throw eval_error(bytes_to_text(bytes_of(args[0].to_text())));
}

// Types

template <class T> std::uint64_t cast_to(eval_integer_list args, eval_context&) {
    // Cutting down to T and widening through a signed 64-bit number extends the sign of a signed T
    // and fills an unsigned one with zeros: 200 becomes -56 as int8_t, and 300 becomes 44 as
    // uint8_t.
    return static_cast<std::uint64_t>(std::int64_t{static_cast<T>(args[0])});
}

eval_value call_string(eval_value_list args, eval_context&) {
    return eval_value::from_text(args[0].to_text());
}

eval_value call_float(eval_value_list args, eval_context&) {
    return eval_value::from_float(args[0].to_float());
}

eval_value call_typeof(eval_value_list args, eval_context&) {
    // Indexed by the number of the enumerator, so the order has to follow that of eval_value_type.
    constexpr const char* names[] = {"int", "string", "float"};
    return eval_value::from_text(names[static_cast<int>(args[0].type())]);
}

template <eval_value_type Type> eval_value has_type(eval_value_list args, eval_context&) {
    return eval_value::from_int(args[0].type() == Type);
}

// Strings

eval_value call_char(eval_value_list args, eval_context&) {
    // Only the low byte counts: 321 gives "A", as 65 does. 0 gives a string of one NUL, not an
    // empty one.
    return eval_value::from_text(std::string(1, static_cast<char>(args[0].to_int())));
}

eval_value call_ord(eval_value_list args, eval_context&) {
    const std::string text = args[0].to_text();
    if (text.empty())
        throw eval_error("string must at least contain one character");
    // The byte is read as signed, so '\xff' gives -1 and not 255.
    return eval_value::from_int(static_cast<std::int8_t>(text.front()));
}

eval_value call_sprintf(eval_value_list args, eval_context&) {
    return eval_value::from_text(eval_format(args[0].to_text(), args.subspan(1)));
}

// Answers a position counted from 0, or -1 where the needle is missing. An empty needle is
// refused, since find() would report it at 0 in any text. The needle comes first here but second
// in the language, hence the swapped arguments in the callers.
eval_value position_of(std::string_view needle, std::string_view haystack) {
    if (needle.empty())
        throw eval_error();
    const std::size_t position = haystack.find(needle);
    return position == std::string_view::npos ? eval_value::from_int(-1) : eval_value::from_qword(position);
}

eval_value call_strchr(eval_value_list args, eval_context&) {
    // Just the first character of the second argument is sought: for "hello" and "lo" this gives
    // 2, where strstr gives 3.
    return position_of(args[1].to_text().substr(0, 1), args[0].to_text());
}

eval_value call_strstr(eval_value_list args, eval_context&) {
    return position_of(args[1].to_text(), args[0].to_text());
}

eval_value order_of(std::string_view a, std::string_view b) {
    // compare() may answer any number below or above 0, and the clamp makes it -1, 0 or 1. It
    // orders bytes as unsigned, unlike the comparisons of core/strings.h.
    return eval_value::from_int(std::clamp(a.compare(b), -1, 1));
}

eval_value call_strcmp(eval_value_list args, eval_context&) {
    return order_of(args[0].to_text(), args[1].to_text());
}

eval_value call_strncmp(eval_value_list args, eval_context&) {
    // Unsigned, so a count of -1 becomes the largest number and takes both texts whole. A count of
    // 0 makes any two texts equal.
    const std::uint64_t count = args[2].to_int();
    return order_of(args[0].to_text().substr(0, count), args[1].to_text().substr(0, count));
}

eval_value call_strlen(eval_value_list args, eval_context&) {
    return eval_value::from_qword(args[0].to_text().size());
}

eval_value call_substr(eval_value_list args, eval_context&) {
    const std::string text = args[0].to_text();
    const std::uint64_t start = args[1].to_int();
    // The test keeps substr() from throwing std::out_of_range for a start beyond the end; a
    // negative start is a huge unsigned number and gives "" too. A length that is too great is
    // cut: "hello" from 3 for 10 gives "lo".
    return eval_value::from_text(start < text.size() ? text.substr(start, args[2].to_int()) : "");
}

// Numbers

template <double (*Function)(double)> eval_value math(eval_value_list args, eval_context&) {
    return eval_value::from_float(Function(args[0].to_float()));
}

template <double (*Function)(double)> eval_value rounded(eval_value_list args, eval_context&) {
    // The result is an integer, unlike that of math(). For -2.5, floor and round give -3, ceil and
    // trunc -2.
    return eval_value::from_int(eval_float_to_int(Function(args[0].to_float())));
}

eval_value call_pow(eval_value_list args, eval_context&) {
    return eval_value::from_float(std::pow(args[0].to_float(), args[1].to_float()));
}

eval_value call_fmin(eval_value_list args, eval_context&) {
    // The order of the arguments matters for a NaN: the comparison is then false and std::min()
    // answers its first argument, which is the second one of the call. call_fmax() behaves alike.
    return eval_value::from_float(std::min(args[1].to_float(), args[0].to_float()));
}

eval_value call_fmax(eval_value_list args, eval_context&) {
    return eval_value::from_float(std::max(args[1].to_float(), args[0].to_float()));
}

// Compares as unsigned, as the integer operators do: of -1 and 1, the smaller is 1.
std::uint64_t call_min(eval_integer_list args, eval_context&) {
    return std::min(args[0], args[1]);
}

std::uint64_t call_max(eval_integer_list args, eval_context&) {
    return std::max(args[0], args[1]);
}

std::uint64_t random_below(std::uint64_t limit) {
    // A limit of 0 is answered apart, since a remainder by 0 is undefined. With a limit of 6, a 20
    // from std::rand() gives 2.
    return limit == 0 ? 0 : static_cast<std::uint64_t>(std::rand()) % limit;
}

std::uint64_t call_random(eval_integer_list args, eval_context&) {
    return random_below(args[0]);
}

std::uint64_t call_rnd(eval_integer_list, eval_context&) {
    return random_below(2);
}

using enum eval_param_type;

// Parameter types left out of a row are zero, which is `none` and ends the list. A row must
// declare at least as many parameters as its handler reads, or the handler would index past its
// arguments. Rows written out in braces leave integer_handler null, so a function that should run
// on plain numbers has to go through eval_integer_row().
constexpr eval_function_desc builtins[] = {
    {"eval", call_eval, {string}, "evaluate string"},
    {"help", call_help, {}, "get help on all functions"},
    {"whatis", call_whatis, {string}, "get help on specific function"},
    eval_integer_row<cast_to<std::int64_t>>("int", {integer}, "converts to integer"),
    {"string", call_string, {string}, "converts to string"},
    {"float", call_float, {floating}, "converts to float"},
    eval_integer_row<cast_to<std::uint8_t>>("byte", {integer}, "converts to byte (1 bytes)"),
    eval_integer_row<cast_to<std::uint16_t>>("word", {integer}, "converts to word (2 bytes unsigned)"),
    eval_integer_row<cast_to<std::uint32_t>>("dword", {integer}, "converts to dword (4 bytes unsigned)"),
    eval_integer_row<cast_to<std::int8_t>>("sbyte", {integer}, "converts to signed byte (1 bytes signed)"),
    eval_integer_row<cast_to<std::int16_t>>("short", {integer}, "converts to short (2 bytes signed)"),
    eval_integer_row<cast_to<std::int32_t>>("long", {integer}, "converts to long (4 bytes signed)"),
    {"typeof", call_typeof, {any}, R"(returns "int", "string" or "float")"},
    {"is_int", has_type<eval_value_type::integer>, {any}, "returns non-zero if param is an integer"},
    {"is_string", has_type<eval_value_type::string>, {any}, "returns non-zero if param is a string"},
    {"is_float", has_type<eval_value_type::floating>, {any}, "returns non-zero if param is a float"},
    {"error", call_error, {string}, "abort with error"},
    {"char", call_char, {integer}, "return the ascii character (1-char string) specified by p1"},
    {"ord", call_ord, {string}, "return the ordinal value of p1"},
    {"sprintf", call_sprintf, {string, rest}, "returns formatted string"},
    {"strchr", call_strchr, {string, string}, "returns position of first occurrence of character param2 in param1"},
    {"strcmp",
     call_strcmp,
     {string, string},
     "returns zero for equality, positive number for str1 > str2 and negative number for str1 < str2"},
    {"strlen", call_strlen, {string}, "returns length of string"},
    {"strncmp", call_strncmp, {string, string, integer}, "like strcmp, but considers a maximum of param3 characters"},
    {"strstr", call_strstr, {string, string}, "returns position of first occurrence of string param2 in param1"},
    {"substr", call_substr, {string, integer, integer}, "returns substring from param1, start param2, length param3"},
    {"pow", call_pow, {floating, floating}},
    {"sqrt", math<std::sqrt>, {floating}},
    {"fmin", call_fmin, {floating, floating}},
    {"fmax", call_fmax, {floating, floating}},
    eval_integer_row<call_min>("min", {integer, integer}),
    eval_integer_row<call_max>("max", {integer, integer}),
    eval_integer_row<call_random>("random", {integer}, "returns a random integer between 0 and param1-1"),
    eval_integer_row<call_rnd>("rnd", {}, "returns a random bit as integer (0 or 1)"),
    {"exp", math<std::exp>, {floating}},
    {"log", math<std::log>, {floating}},
    {"ceil", rounded<std::ceil>, {floating}},
    {"floor", rounded<std::floor>, {floating}},
    {"round", rounded<std::round>, {floating}},
    {"trunc", rounded<std::trunc>, {floating}},
    {"sin", math<std::sin>, {floating}},
    {"cos", math<std::cos>, {floating}},
    {"tan", math<std::tan>, {floating}},
    {"asin", math<std::asin>, {floating}},
    {"acos", math<std::acos>, {floating}},
    {"atan", math<std::atan>, {floating}},
    {"sinh", math<std::sinh>, {floating}},
    {"cosh", math<std::cosh>, {floating}},
    {"tanh", math<std::tanh>, {floating}},
};

} // namespace

// Hands out a view of the static table, not a copy, so the rows outlive any expression that refers
// to them. A function of the same name from eval_context::function_handler() is found before the
// one here.
eval_function_table eval_builtin_functions() {
    return builtins;
}

} // namespace zq
