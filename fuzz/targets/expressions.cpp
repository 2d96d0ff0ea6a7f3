// Expressions, with the built-in functions.

#include "eval/builtins.h"
#include "eval/expression.h"
#include "eval/value_report.h"
#include "harness/target.h"

namespace zq::fuzz {
namespace {

// Only eval_error counts as an ordinary outcome. Anything else thrown leaves the run and is
// reported as a crash. The report is built inside the try as well, so formatting the value may
// also fail with eval_error.
void evaluate(std::string_view input) {
    try {
        eval_value_report(evaluate_expression(input));
    } catch (const eval_error&) {
        // the right answer to most inputs
    }
}

input_list expression_seeds() {
    return {
        "1 + 2*3 - 0x10/3h % 101b ** 2 << 3 >> 1",
        "(1 < 2 && 3 >= 4 || !5 ^^ 6 != 7) ? ~8 & 9 | 10 ^ 11 : -1.5e10",
        R"(sprintf("%-8s %08x %5.2f %c", "a\n\x41\101" + 'b', 255, pow(2, .5), 65))",
        R"-(eval("substr(\"abcdef\", 1, strlen(\"abc\"))") * 3)-",
        R"(whatis("min") + help())",
    };
}

input_list function_calls() {
    // The two hexadecimal words lie on either side of the signed 64-bit limit. "%*.*f" takes its
    // width and precision from arguments.
    input_list words{"0x7fffffffffffffff", "0x8000000000000000", "1e308", "-1", "\"\"", "\"%*.*f\""};
    for (const eval_function_desc& function : eval_builtin_functions())
        words.push_back(std::string(function.name) + '(');
    return words;
}

} // namespace

target_list expression_targets() {
    return {{"expression", evaluate, expression_seeds, function_calls()}};
}

} // namespace zq::fuzz
