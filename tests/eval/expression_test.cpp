/*
 * Feeds expression texts to the evaluator and compares what comes out, written as text, with
 * tables of expected results. One helper turns a value or an error into a single string, so a
 * table can mix both. Later tests bring contexts of their own, which supply symbols and functions,
 * count how these are reached and show what is shared between nested evaluations.
 */
#include "eval/builtins.h"
#include "eval/expression.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using namespace std::string_literals;

// The type and the value, or the error and its position.
std::string outcome(std::string_view text, eval_context& context) {
    try {
        const eval_value value = evaluate_expression(text, context);
        // Strings get quotes, so that '15' made by joining differs from the number 15.
        switch (value.type()) {
        case eval_value_type::string: return "'" + value.to_text() + "'";
        default: return value.to_text();
        }
    } catch (const eval_error& error) {
        // The position is an offset into the text, counted from 0.
        return error.message() + " @" + std::to_string(error.position());
    }
}

// Each call gets a fresh context, so no row of a table can affect the next.
std::string outcome(std::string_view text) {
    eval_context plain;
    return outcome(text, plain);
}

struct example {
    std::string text;
    std::string expected;
};

// A failed row prints its text and the rest still run.
void expect_all(const std::vector<example>& examples) {
    for (const example& row : examples)
        EXPECT_EQ(outcome(row.text), row.expected) << row.text;
}

TEST(expression, reads_every_literal_form) {
    // A leading 0 does not mean octal; the base comes from 0x or from a suffix h, d, o or b. The
    // longest reading wins, so 1bh is hex 27. Integers wrap at 64 bits, which makes
    // 18446744073709551616, or 2**64, a 0, and they print as signed. Escapes count only in double
    // quotes, where an unknown one such as \q keeps its backslash. A NUL ends the expression.
    expect_all({
        {"010", "10"},
        {"0xfF", "255"},
        {"0ffh", "255"},
        {"1bh", "27"},
        {"12d", "12"},
        {"17o", "15"},
        {"101b", "5"},
        {"18446744073709551616", "0"},
        {"0xffffffffffffffff", "-1"},
        {" \t7\t ", "7"},
        {"1.5", "1.500000"},
        {"1.5e2", "150.000000"},
        {"25.0E-1", "2.500000"},
        {"1 . 5", "'15'"},
        {"1. 5", "'15'"},
        {R"('a\n')", R"('a\n')"},
        {"'a\nb'", "'a\nb'"},
        {R"("a\"b")", "'a\"b'"},
        {R"("a\\")", R"('a\')"},
        {R"("\0\a\b\e\f\n\r\t\v\x41\q")", "'\0\a\b\x1b\f\n\r\t\vA\\q'"s},
        {R"("\x4")", "''"},
        {R"("a\x")", "'a'"},
        {R"("\xg1" 5)", "5"},
        {R"("a\" 5)", "5"},
        {"1\0+1"s, "1"},
    });
}

TEST(expression, splits_near_literals_at_the_longest_match) {
    // A number stops where its form no longer fits, and what follows becomes a token of its own:
    // 1e5 is 1 and then the symbol e5, hence the error at 1, while 1eq 1 is a valid comparison. A
    // hex number with suffix h needs a leading digit, so ffh is a symbol.
    expect_all({
        {"ffh", "unknown symbol: ffh @0"},
        {"1fd", "parse error @1"},
        {"1e5", "parse error @1"},
        {"1.5e", "parse error @3"},
        {"0X1F", "parse error @1"},
        {"2b", "parse error @1"},
        {"8o", "parse error @1"},
        {"1 eqx 1", "parse error @2"},
        {"1 EQ 1", "parse error @2"},
        {"1eq 1", "1"},
        {"@1_a", "unknown symbol: @1_a @0"},
        {R"("\xg1")", "parse error @0"},
        {"'open", "parse error @0"},
        {R"(1+"open)", "parse error @2"},
    });
}

TEST(expression, binds_operators_by_their_precedence) {
    // The order differs from C in several places. && binds more loosely than ^^, and that more
    // loosely than ||: 1 || 1 && 0 is (1 || 1) && 0. >> binds tighter than <<, so 1 << 4 >> 1 is 1
    // << 2, or 4. ** groups from the left, (2**3)**2 = 64, and comes before a leading minus.
    // Joining with a dot is looser than &&, and only the conditional is looser still.
    expect_all({
        {"1+2*3", "7"},
        {"(1+2)*3", "9"},
        {"10-4-3", "3"},
        {"2**3**2", "64"},
        {"-2**2", "-4"},
        {"--2", "2"},
        {"-4/2", "9223372036854775806"},
        {"2*-3*4", "-24"},
        {"1**-1**2*3", "3"},
        {"2*3**2", "18"},
        {"7%4*2", "6"},
        {"0 && 0 || 1", "0"},
        {"1 || 1 && 0", "0"},
        {"0 && 1 ^^ 1", "0"},
        {"1 ^^ 0 || 1", "0"},
        {"0 || 2 | 4", "1"},
        {"1 | 1 ^ 1", "1"},
        {"1 ^ 1 & 0", "1"},
        {"2 & 2 == 2", "0"},
        {"3 < 4 == 1", "1"},
        {"1 == 2 != 3", "1"},
        {"2 != 3 == 1", "1"},
        {"1 << 4 >> 1", "4"},
        {"1 << 1 + 1", "4"},
        {"3 > 2 < 2", "1"},
        {"2 < 3 > 2", "0"},
        {"1 . 2 && 0", "'10'"},
        {"0 . 1 ? 2 : 3", "2"},
        {"1 ? 2 : 0 ? 3 : 4", "2"},
        {"0 ? 2 : 0 ? 3 : 4", "4"},
        {"1 ? 0 ? 2 : 3 : 4", "3"},
        {"1 ? 2 : 3 . 4", "2"},
        {"max(0 ? 1 : 2, 1)", "2"},
    });
}

TEST(expression, computes_with_unsigned_integers) {
    // Integers are unsigned until they are printed, so -1 is the largest one and exceeds 1. 3**-1
    // raises 3 to 2**64 - 1, which modulo 2**64 is the inverse of 3, and so times 3 gives 1. A
    // shift count keeps its low 8 bits: 256 shifts by 0, whereas 64 shifts every bit out. A string
    // counts as its leading digits, so '12ab' is 12 and '-5' is 0.
    expect_all({
        {"7/2", "3"},       {"7%4", "3"},         {"-1 > 1", "1"},
        {"1 >= 1", "1"},    {"2 <= 1", "0"},      {"6&3", "2"},
        {"6|3", "7"},       {"6^3", "5"},         {"1 << 63 ", "-9223372036854775808"},
        {"1 << 64", "0"},   {"1 << 256", "1"},    {"-1 >> 63", "1"},
        {"-1 >> 64", "0"},  {"2**64", "0"},       {"3**0", "1"},
        {"3**-1*3", "1"},   {"2 && 4", "1"},      {"2 ^^ 4", "0"},
        {"'12ab'+1", "13"}, {"'-5'+1", "1"},      {"'1.5'*2", "2"},
        {"-'3'", "-3"},     {"0.4 ? 1 : 2", "2"},
    });
}

TEST(expression, computes_floats_in_single_precision) {
    // One float operand makes the whole operation a float one, even a comparison, whose result is
    // then 1.000000. Single precision has 24 significant bits, so adding 1 to 16777216 changes
    // nothing. A NaN is unequal even to itself. The text of 1.0e300 would need 308 characters but
    // is cut at 63.
    expect_all({
        {"7.0/2", "3.500000"},
        {"16777216.0+1", "16777216.000000"},
        {"0.1+0.2 == 0.3", "1.000000"},
        {"1 < 2.0", "1.000000"},
        {"'1.5'*2.0", "3.000000"},
        {"2**0.5", "1.414214"},
        {"-1.5", "-1.500000"},
        {"0.5 && 2", "1.000000"},
        {"0.5 ^^ 2", "0.000000"},
        {"0.0 || 0", "0.000000"},
        {"-1 > 1.0", "1.000000"},
        {"sqrt(-1.0) == sqrt(-1.0)", "0.000000"},
        {"sqrt(-1.0) != 1", "1.000000"},
        {"strlen(1.0e300)", "63"},
    });
}

TEST(expression, orders_strings_by_length_first) {
    // The shorter string is the smaller one, and only equal lengths compare by their bytes, taken
    // as unsigned. Numbers become text first: 10 lt 9 is false because '10' is longer than '9'.
    expect_all({
        {"'10' eq 10", "1"},
        {"'a' ne 'b'", "1"},
        {"'b' lt 'ab'", "1"},
        {"10 lt 9", "0"},
        {"'a' le 'a'", "1"},
        {R"("\xff" gt 'a')", "1"},
        {"'a' ge 'b'", "0"},
        {"'a' . -1 . 0.5", "'a-10.500000'"},
    });
}

TEST(expression, reports_the_first_error_at_the_last_token_read) {
    // The parser often has to read one token ahead before it computes, and the position is that of
    // the last token read: 7%0 + 1 fails at the plus, 4, but 1/0 at its own zero, 2. Both branches
    // of a conditional and both sides of && are computed, so an error in an unused part counts.
    // Comparisons of one kind do not chain, hence the error in 1 < 2 < 3. Symbol names in messages
    // are cut to 32 characters.
    expect_all({
        {"", "parse error @0"},
        {"1 +", "parse error @2"},
        {"+1", "parse error @0"},
        {"!1", "parse error @0"},
        {"1 # 2", "parse error @2"},
        {"1\n", "parse error @1"},
        {"1,2", "parse error @1"},
        {"(1,2)", "parse error @2"},
        {"(1", "parse error @1"},
        {"1)", "parse error @1"},
        {"()", "parse error @1"},
        {"min(1,)", "parse error @6"},
        {"1?2", "parse error @2"},
        {"1:2", "parse error @1"},
        {"(1?2):3", "parse error @4"},
        {"1 < 2 < 3", "parse error @6"},
        {"1 << 2 << 3", "parse error @7"},
        {"1 == 2 != 3 == 4", "parse error @12"},
        {"1/0", "division by zero @2"},
        {"7%0 + 1", "division by zero @4"},
        {"1.0/1.0e-60", "division by zero @4"},
        {"1 ? 2 : 1/0", "division by zero @10"},
        {"0 && 1/0", "division by zero @7"},
        {"1/0 + )", "division by zero @4"},
        {"1/0 #", "division by zero @4"},
        {"1.0%2", "invalid operator @4"},
        {"1 << 1.0", "invalid operator @5"},
        {"x + 1", "unknown symbol: x @2"},
        {std::string(40, 'x'), "unknown symbol: " + std::string(32, 'x') + " @0"},
        {"f(1) + 1", "unknown function f @3"},
        {"f(1/0)", "division by zero @5"},
        {"abcdefghijklmnop()", "unknown function abcdefghijklmnop @17"},
        {"abcdefghijklmnopq()", "invalid function, function name too long @18"},
        {"strlen(1,2)", "invalid params to function strlen, declaration is: strlen(STRING) @10"},
        {"sprintf()", "invalid params to function sprintf, declaration is: sprintf(STRING, ...) @8"},
        {"1 + eval('2 2')", "eval(): parse error @2"},
        {"error('" + std::string(200, 'e') + "')", "error(): " + std::string(118, 'e') + " @208"},
    });
}

TEST(expression, every_built_in_function_gives_its_result) {
    // Some results differ from C or from the operators. int rounds halves away from zero. min and
    // max compare unsigned, so min(-1, 2) is 2. strcmp goes by bytes and not by length first,
    // unlike lt. strchr looks for the first character of its second argument only, and ord reads
    // its byte as signed. pow keeps more digits than **, which works in single precision.
    const std::vector<example> examples = {
        {"eval('1+' . 2)", "3"},
        {"substr(help(), 0, 37)", "'eval(STRING)\nevaluate string\n\nhelp()\n'"},
        {"whatis('pow')", "'pow(FLOAT, FLOAT)\n\n'"},
        {"whatis('x')", "whatis(): no such function \"x\" @10"},
        {"whatis('')", "whatis(): no such function \"\" @9"},
        {"whatis('abcdefghijklmnopq')", "whatis(): ? @26"},
        {"int(2.5)", "3"},
        {"int(-2.5)", "-3"},
        {"int(3.0e9)", "-2147483648"},
        {"int(sqrt(-1.0))", "-2147483648"},
        {"string(-5)", "'-5'"},
        {"float('2.5x')", "2.500000"},
        {"byte(-1)", "255"},
        {"word(-1)", "65535"},
        {"dword(-1)", "4294967295"},
        {"sbyte(255)", "-1"},
        {"short(0x18000)", "-32768"},
        {"long(0x1fffffffe)", "-2"},
        {"typeof(1) . typeof('') . typeof(1.0)", "'intstringfloat'"},
        {"is_int('1') . is_int(1)", "'01'"},
        {"is_string('1') . is_string(1)", "'10'"},
        {"is_float(1.0) . is_float(1)", "'10'"},
        {R"(error("%s\0%n"))", "error(): %s %n @14"},
        {"char(0x141)", "'A'"},
        {R"(ord("\xffa"))", "-1"},
        {"ord('')", "ord(): string must at least contain one character @6"},
        {"sprintf('%d-%s', 5, 'x')", "'5-x'"},
        {"strchr('hello', 'lo')", "2"},
        {"strchr('', 'a')", "-1"},
        {"strchr('a', '')", "strchr(): ? @14"},
        {"strstr('hello', 'lo')", "3"},
        {"strstr('hello', 'lx')", "-1"},
        {"strcmp('ab', 'z')", "-1"},
        {"strcmp('abc', 'a')", "1"},
        {R"(strcmp("\xff", 'a'))", "1"},
        {"strncmp('abc', 'abd', 2)", "0"},
        {"strncmp('abc', 'abd', 9)", "-1"},
        {R"(strlen("a\0b"))", "3"},
        {"substr('hello', 1, 3)", "'ell'"},
        {"substr('hello', 3, -1)", "'lo'"},
        {"substr('hello', 6, 1)", "''"},
        {"pow(2, 24.5)", "23726566.406063"},
        {"sqrt(2)", "1.414214"},
        {"fmin(2, 1.5)", "1.500000"},
        {"fmax(2, 1.5)", "2.000000"},
        {"fmax(sqrt(-1.0), 1)", "1.000000"},
        {"min(-1, 2)", "2"},
        {"max(-1, 2)", "-1"},
        {"random(0) . random(1)", "'00'"},
        {"rnd() < 2", "1"},
        {"exp(1)", "2.718282"},
        {"log(10)", "2.302585"},
        {"ceil(1.1)", "2"},
        {"floor(-1.5)", "-2"},
        {"round(2.5)", "3"},
        {"trunc(2.7)", "2"},
        {"trunc(-2.7)", "-2"},
        {"sin(1)", "0.841471"},
        {"cos(1)", "0.540302"},
        {"tan(1)", "1.557408"},
        {"asin(1)", "1.570796"},
        {"acos(0.5)", "1.047198"},
        {"atan(1)", "0.785398"},
        {"sinh(1)", "1.175201"},
        {"cosh(1)", "1.543081"},
        {"tanh(1)", "0.761594"},
    };
    expect_all(examples);

    // A function added to the table or taken from it changes this count, and the loop below asks
    // for an example that calls each one by name.
    EXPECT_EQ(eval_builtin_functions().size(), 49U);
    for (const eval_function_desc& function : eval_builtin_functions()) {
        // Builds a matcher for rows whose text contains the name followed by an opening
        // parenthesis.
        const auto calls_it = testing::Field(&example::text, testing::HasSubstr(std::string(function.name) + "("));
        EXPECT_THAT(examples, testing::Contains(calls_it)) << function.name;
    }
}

TEST(expression, sprintf_formats_as_c_does) {
    // Without ll an integer is cut to 32 bits, and with hh to 8: 0x1ffffffff prints as -1 under
    // %d. A %c of 0 adds nothing, a lone % at the end is dropped, and %5% prints a percent sign
    // but uses up an argument, so the 2 goes to the %d after it.
    expect_all({
        {"sprintf('100%% %')", "'100% '"},
        {"sprintf('%x %lx %llx', -1, -1, -1)", "'ffffffff ffffffff ffffffffffffffff'"},
        {"sprintf('%d %hhd %u', 0x1ffffffff, 255, -1)", "'-1 -1 4294967295'"},
        {"sprintf('%#06X|%-4o|%+.3i', 255, 8, 5)", "'0X00FF|10  |+005'"},
        {"sprintf('%c%3c%c!', 65, 66, 0)", "'A  B!'"},
        {"sprintf('%.2f %e %G', 1, 1.5, 0.5)", "'1.00 1.500000e+00 0.5'"},
        {"sprintf('%5.1s|%.1s|%-3s|', 'ab', 'ab', 7)", "'   ab|a|7  |'"},
        {R"(sprintf('%s!', "a\0b"))", "'a!'"},
        {"sprintf('%5%%d', 1, 2)", "'%2'"},
        {"sprintf('%d')", "sprintf(): ? @12"},
        {"sprintf('%5', 1)", "sprintf(): ? @15"},
    });
}

TEST(expression, sprintf_cannot_reach_memory) {
    for (const std::string conversion : {"%nd", "%*d", "%.*s", "%2$s", "%ls", "%Lf", "%llf", "%lc", "%pd", "%hhhd"}) {
        // Only the beginning is compared, since the position at the end varies with the length of
        // the conversion.
        EXPECT_THAT(outcome("sprintf('" + conversion + "', 1, 2)"),
                    testing::StartsWith("sprintf(): invalid conversion '" + conversion + "'"));
    }
    // Whatever width or precision is asked for, the result stops at 511 characters.
    expect_all({
        {"sprintf('%n', 1)", "sprintf(): ? @15"},
        {"strlen(sprintf('%99999999999999d', 1))", "511"},
        {"strlen(sprintf('%.2000000000f', 1))", "511"},
        {"strlen(sprintf('%999s%999s', 1, 2))", "511"},
        {"sprintf('%" + std::string(29, '0') + "d', 1)", "sprintf(): ? @44"},
    });
}

// Supplies symbols with side effects and a function that shares its name with a built-in one.
class counting_context : public eval_context {
public:
    eval_function_table function_handler() const override { return functions; }

    std::optional<eval_value> symbol_handler(std::string_view name) override {
        // Each read gives the next number, which shows how often and in which order symbols are
        // read.
        if (name == "n")
            return eval_value::from_int(++count_);
        // The symbol's text evaluates the symbol again, which makes a recursion without end.
        if (name == "again")
            return eval_value::from_text("eval(again)");
        if (name == "broken")
            throw eval_error("no way");
        // No value means that the name is unknown here, which the evaluator reports as an unknown
        // symbol.
        return std::nullopt;
    }

private:
    static eval_value count(eval_value_list args, eval_context&) { return eval_value::from_qword(args.size()); }
    // The rest parameter takes any number of arguments, none included.
    static constexpr eval_function_desc functions[] = {{"min", count, {eval_param_type::rest}, "counts"}};

    int count_ = 0;
};

TEST(expression, a_context_adds_symbols_and_functions_before_the_built_in_ones) {
    counting_context context;
    // The 3 comes from inside eval, so the nested expression uses the same context and its
    // counter.
    EXPECT_EQ(outcome("n . n . eval('n')", context), "'123'");
    // Three arguments and then none give 3 and 0, so the context's min hides the built-in one.
    EXPECT_EQ(outcome("min(7, 7, 7) . min()", context), "'30'");
    EXPECT_EQ(outcome("whatis('min')", context), "'min(...)\ncounts\n\nmin(INT, INT)\n\n'");
    // The symbol throws without a position, and the evaluator adds that of the name, 4.
    EXPECT_EQ(outcome("1 + broken", context), "no way @4");
}

TEST(expression, a_parsed_expression_sees_new_symbol_values_and_outlives_a_failure) {
    counting_context context;
    eval_expression expression("100 + 6 / (2 - n)", context);
    // The text is parsed once, but n is read in every run. With n = 1 this is 100 + 6 / 1 = 106;
    // with n = 2 the divisor is 0 and the run throws; with n = 3 the divisor wraps to 2**64 - 1
    // and the quotient is 0, leaving 100.
    EXPECT_EQ(expression.evaluate().to_int(), 106U);
    EXPECT_THROW((void)expression.evaluate(), eval_error);
    EXPECT_EQ(expression.evaluate().to_int(), 100U);
}

// Offers two integer symbols and two functions of integers, either where an expression of integers alone may read and
// call them without making values, or only as values.
class integer_context : public eval_context {
public:
    explicit integer_context(bool as_numbers) : as_numbers_(as_numbers) {}

    eval_function_table function_handler() const override { return functions; }

    std::optional<eval_value> symbol_handler(std::string_view name) override {
        // Counts only the lookups that make values, which lets a test tell the two ways of reading
        // apart.
        ++lookups;
        const std::uint64_t* const value = find(name);
        return value ? std::optional(eval_value::from_qword(*value)) : std::nullopt;
    }

    // A null pointer says that the name cannot be read as a bare integer. Otherwise the pointer
    // leads to a member, so it holds only as long as this context.
    const std::uint64_t* integer_symbol(std::string_view name) override { return as_numbers_ ? find(name) : nullptr; }

    int lookups = 0;

private:
    const std::uint64_t* find(std::string_view name) const { return name == "a" ? &a_ : name == "b" ? &b_ : nullptr; }

    static std::uint64_t twice(eval_integer_list args, eval_context&) { return args[0] * 2; }
    // Shows that an error thrown by an integer function gets the function's name and a position
    // like any other.
    static std::uint64_t fail(eval_integer_list args, eval_context&) {
        throw eval_error(fmt_string("refused %d", args[0]));
    }
    static constexpr eval_function_desc functions[] = {
        eval_integer_row<twice>("twice", {eval_param_type::integer}),
        eval_integer_row<fail>("fail", {eval_param_type::integer}),
    };

    bool as_numbers_;
    std::uint64_t a_ = 5;
    std::uint64_t b_ = 3;
};

TEST(expression, an_expression_of_integers_alone_gives_what_it_gives_with_values) {
    integer_context numbers(true);
    integer_context values(false);
    // Compares errors and their positions as well as values, because outcome puts both into the
    // text.
    const auto expect_the_same = [&numbers, &values](std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts)
            EXPECT_EQ(outcome(text, numbers), outcome(text, values)) << text;
    };
    expect_the_same({
        "a * 7 + b",
        "-a ** 2 - -b",
        "a / (b - b)",
        "b ? a : 1 % 0",
        "a - 5 ? 1 : 2 ? b : 4",
        "(a >> 1) & 0xff | b ^ 3 << 2",
        "a << 70 + a >> 64",
        "a == b != 0 && b || 0 ^^ a",
        "a > b + (a >= 5) - (a < b) * (b <= 3)",
        "twice(a) - twice(twice(b))",
        "twice(a / 0)",
        "1 + fail(a + b)",
        "byte(-a) + sbyte(251) + word(-b) + short(-b) + dword(-a) + long(-a) + int(a) + min(a, b) - max(a, b)",
        std::string(63, '-') + "a",
    });
    // No symbol of the first group went through symbol_handler, so each was read as a bare
    // integer.
    EXPECT_EQ(numbers.lookups, 0);
    // These need strings, floats or an error about names or arguments, or nest deeper than the 63
    // signs above. Results must still agree, though values may now be made.
    expect_the_same({"min(a, b) . max(a, b)", "a + 1.5", "a eq 5", "twice(a, b)", "a + c", std::string(65, '-') + "a"});
    EXPECT_NE(numbers.lookups, 0);
    EXPECT_EQ(outcome("a * 7 + b", numbers), "38");
    // The argument is 5 + 3 = 8, and the last token read is the closing parenthesis at 14.
    EXPECT_EQ(outcome("1 + fail(a + b)", numbers), "fail(): refused 8 @14");
}

TEST(expression, endless_nesting_ends_in_an_error) {
    counting_context context;
    // The prefix "eval(): " appears once however deep the recursion went.
    EXPECT_EQ(outcome("eval(again)", context), "eval(): parser stack overflow @10");
    EXPECT_EQ(outcome("eval('eval(1)')", context), "1");
    // Deep but finite nesting must still work. A million openers, below, must end in an error and
    // not exhaust the program's own stack.
    EXPECT_EQ(outcome(std::string(9'000, '(') + "1" + std::string(9'000, ')')), "1");
    for (const char opener : {'(', '-'})
        EXPECT_THAT(outcome(std::string(1'000'000, opener)), testing::StartsWith("parser stack overflow"));
}

} // namespace
} // namespace zq
