#include "analyser/srt/sym_bool.h"
#include "core/format.h"
#include "support/tools.h"

#include <gtest/gtest.h>
#include <random>

namespace zq::test {
namespace {

constexpr std::string_view operator_signs = " */%+-&|^"; // in the order of sym_operator

sym_int term(const std::string& word) {
    if (std::isdigit(word[0]))
        return sym_int_const{static_cast<std::uint32_t>(std::stoul(word, nullptr, 0))};
    return sym_int_symbol{word};
}

// "a + 4 * b": terms and operators between blanks.
sym_int list(std::string_view text) {
    const std::vector<std::string> words = split_words(text);
    sym_int expression = term(words[0]);
    for (std::size_t i = 1; i < words.size(); i += 2)
        expression.append(static_cast<sym_operator>(operator_signs.find(words[i])), term(words[i + 1]));
    return expression;
}

TEST(sym_int, is_evaluated_and_printed_from_left_to_right) {
    const std::tuple<const char*, const char*, std::optional<std::uint32_t>> cases[]{
        {"2 * 3 + 4", "2*3+4", 10},
        {"2 + 3 * 4", "(2+3)*4", 20},
        {"15 | 16 + 1 / 2 - 1 % 4", "(((15|0x10)+1)/2-1)%4", 3},
        {"0 - 2 / 2", "(0-2)/2", 0x7fffffff},
        {"1 / 0", "1/0", std::nullopt},
        {"1 % 0 * 0", "1%0*0", std::nullopt},
        {"1 + a", "1+a", std::nullopt},
    };
    for (const auto& [terms, text, value] : cases) {
        EXPECT_EQ(list(terms).expression_text(), text);
        EXPECT_EQ(list(terms).evaluate(), value) << terms;
    }
}

TEST(sym_int, keeps_the_parentheses_of_nested_expressions) {
    EXPECT_EQ(list("a").with(sym_operator::minus, list("b + c")).expression_text(), "a-(b+c)");
    EXPECT_EQ(list("9").with(sym_operator::minus, list("1 + 2")).evaluate(), 6U);

    sym_int mixed = sym_int_reg{3};
    mixed.append(sym_operator::bit_and, list("b + c * 2"), sym_unary::complement);
    mixed.append(sym_operator::bit_or, memory_term(list("p + 1"), 2, byte_order::big_endian));
    EXPECT_EQ(mixed.expression_text(), "reg3&~((b+c)*2)|be2[p+1]");
}

TEST(sym_int, is_simplified_by_each_rule) {
    const std::pair<const char*, const char*> cases[]{
        {"2 + 3 * 4 + a", "0x14+a"},
        {"a + 4 + 8", "a+12"},
        {"a - 4 - 8", "a-12"},
        {"a + 4 - 8", "a-4"},
        {"a - 4 + 4", "a"},
        {"a | 1 | 2", "a|3"},
        {"a & 7 & 14", "a&6"},
        {"a | 1 & 6", "a&6"},
        {"a | 3 & 6", "a|3&6"},
        {"a * 2 * 3", "a*2*3"},
        {"4 / 0", "4/0"},
        {"0 + a", "a"},
        {"0 - a", "0-a"},
        {"a * 1 / 1 & 0xffffffff ^ 0", "a"},
        {"0 * a + b", "b"},
        {"a + b * 0", "0"},
        {"a % 1", "0"},
        {"a + b | 0xffffffff", "0xffffffff"},
        {"a ^ a", "0"},
        {"a & a", "a"},
        {"a + b + c - c - b", "a"},
        {"a * b - b", "a*b-b"},
    };
    for (const auto& [terms, text] : cases) {
        sym_int expression = list(terms);
        expression.simplify();
        EXPECT_EQ(expression.expression_text(), text) << terms;
    }
}

class random_expressions {
public:
    std::uint32_t value() {
        constexpr std::uint32_t telling[]{0, 0, 1, 1, 2, 6, 0x80000000, 0xfffffffe, 0xffffffff};
        return below(5) == 0 ? random_() : telling[below(std::size(telling))];
    }

    sym_int expression(int depth = 2) {
        sym_int result = operand(0);
        for (std::size_t left = below(7); left > 0; --left) {
            const auto op = static_cast<sym_operator>(1 + below(operator_signs.size() - 1));
            const auto unary = static_cast<sym_unary>(below(4) == 0 ? below(3) : 0);
            result.append(op, operand(depth), unary);
        }
        return result;
    }

private:
    std::size_t below(std::size_t limit) { return random_() % limit; }

    sym_int operand(int depth) {
        if (depth > 0 && below(10) == 0)
            return expression(depth - 1);
        return below(2) == 0 ? sym_int(sym_int_const{value()}) : term(below(2) == 0 ? "a" : "b");
    }

    std::mt19937 random_;
};

TEST(sym_int, simplifying_a_random_expression_never_changes_its_value) {
    random_expressions random;
    int shortened = 0;
    for (int round = 0; round < 20000; ++round) {
        const sym_int original = random.expression();
        sym_int simplified = original;
        simplified.simplify();

        const sym_int_const a{random.value()};
        const sym_int_const b{random.value()};
        const auto value_of = [&](sym_int expression) {
            expression.substitute(sym_int_symbol{"a"}, a);
            expression.substitute(sym_int_symbol{"b"}, b);
            return expression.evaluate();
        };
        // A division by zero has no value to keep.
        if (const std::optional<std::uint32_t> value = value_of(original)) {
            ASSERT_EQ(value_of(simplified), value) << fmt_string("%s became %s; a=%x b=%x", original.expression_text(),
                                                                 simplified.expression_text(), a.value, b.value);
            shortened += simplified.terms().size() < original.terms().size();
        }
    }
    EXPECT_GT(shortened, 5000);
}

TEST(sym_bool, compares_unsigned_and_combines_from_left_to_right) {
    const std::pair<sym_relation, std::string_view> outcomes[]{
        {sym_relation::equal, "010"},         {sym_relation::not_equal, "101"}, {sym_relation::greater, "001"},
        {sym_relation::greater_equal, "011"}, {sym_relation::less, "100"},      {sym_relation::less_equal, "110"},
    };
    for (const auto& [relation, expected] : outcomes) {
        std::string found;
        for (const char* left : {"0", "1", "0xffffffff"})
            found += sym_bool(sym_bool_intcmp{list(left), relation, list("1")}).evaluate().value() ? '1' : '0';
        EXPECT_EQ(found, expected);
    }

    sym_bool value(sym_bool_const{true});
    value.append({sym_connective::logical_or, sym_bool_const{true}});
    value.append({sym_connective::logical_and, sym_bool_const{true}, true});
    EXPECT_EQ(value.evaluate(), false);
    EXPECT_EQ(value.append({sym_relation::less, sym_bool_const{true}}).evaluate(), true);

    value.append({sym_connective::logical_or, sym_bool_intcmp{list("a + 0"), sym_relation::less_equal, list("1 + 1")}});
    value.simplify();
    EXPECT_EQ(value.evaluate(), std::nullopt);
    EXPECT_EQ(value.expression_text(), "true||true&&!true<true||a<=2");
}

} // namespace
} // namespace zq::test
