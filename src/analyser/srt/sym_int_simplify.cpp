// The rewrite rules of symbolic integers. Each keeps the value of the expression, whatever its symbols stand for.

#include "analyser/srt/sym_int.h"

namespace zq {
namespace {

using enum sym_operator;
using term_list = std::vector<sym_int_token_rec>;

constexpr std::uint32_t all_ones = 0xffffffff;

bool is_commutative(sym_operator op) {
    return op == times || op == plus || op == bit_and || op == bit_or || op == bit_xor;
}

bool is_additive(sym_operator op) {
    return op == plus || op == minus;
}

// Whether `operand`, to the right of the operator, leaves every value as it is.
bool is_neutral(sym_operator op, const sym_int_token_rec& operand) {
    switch (op) {
    case times:
    case divide: return operand.evaluate() == 1U;
    case plus:
    case minus:
    case bit_or:
    case bit_xor: return operand.evaluate() == 0U;
    case bit_and: return operand.evaluate() == all_ones;
    default: return false;
    }
}

// The result, if `operand` to the right of the operator gives the same one for every value.
std::optional<std::uint32_t> absorbed_result(sym_operator op, const sym_int_token_rec& operand) {
    const std::optional<std::uint32_t> value = operand.evaluate();
    if (((op == times || op == bit_and) && value == 0U) || (op == remainder && value == 1U))
        return 0;
    return op == bit_or && value == all_ones ? value : std::nullopt;
}

sym_int_token_rec constant_term(sym_operator op, std::uint32_t value) {
    if (op == plus && static_cast<std::int32_t>(value) < 0)
        return {minus, sym_int_const{-value}};
    return {op, sym_int_const{value}};
}

// The one term that does the work of two constant neighbours.
std::optional<sym_int_token_rec> fold(const sym_int_token_rec& left, const sym_int_token_rec& right) {
    const std::optional<std::uint32_t> first = left.evaluate();
    const std::optional<std::uint32_t> second = right.evaluate();
    if (!first || !second)
        return std::nullopt;
    if (is_additive(left.op) && is_additive(right.op))
        return constant_term(plus, (left.op == plus ? *first : -*first) + (right.op == plus ? *second : -*second));
    if (left.op == bit_or && right.op == bit_and && (*first & *second) == 0)
        return constant_term(bit_and, *second);
    if (left.op == none || (left.op == right.op && (left.op == bit_or || left.op == bit_and))) {
        if (const std::optional<std::uint32_t> value = apply_operator(*first, right.op, *second))
            return constant_term(left.op, *value);
    }
    return std::nullopt;
}

void erase_terms(term_list& terms, std::size_t first, std::size_t count) {
    const auto begin = terms.begin() + static_cast<std::ptrdiff_t>(first);
    terms.erase(begin, begin + static_cast<std::ptrdiff_t>(count));
}

// Puts a constant in place of the terms up to and including `last`.
void collapse_up_to(term_list& terms, std::size_t last, std::uint32_t value) {
    erase_terms(terms, 0, last);
    terms.front() = constant_term(none, value);
}

void fold_constants(term_list& terms) {
    for (std::size_t i = 0; i + 1 < terms.size();) {
        if (const std::optional<sym_int_token_rec> folded = fold(terms[i], terms[i + 1])) {
            terms[i] = *folded;
            erase_terms(terms, i + 1, 1);
        } else {
            ++i;
        }
    }
}

void drop_neutral_terms(term_list& terms) {
    while (terms.size() > 1 && is_commutative(terms[1].op) && is_neutral(terms[1].op, terms[0])) {
        erase_terms(terms, 0, 1);
        terms.front().op = none;
    }
    std::erase_if(terms, [](const sym_int_token_rec& term) { return is_neutral(term.op, term); });
}

void collapse_absorbed_terms(term_list& terms) {
    while (terms.size() > 1 && is_commutative(terms[1].op)) {
        const std::optional<std::uint32_t> result = absorbed_result(terms[1].op, terms[0]);
        if (!result)
            break;
        collapse_up_to(terms, 1, *result);
    }
    for (std::size_t i = terms.size() - 1; i > 0; --i) {
        if (const std::optional<std::uint32_t> result = absorbed_result(terms[i].op, terms[i])) {
            collapse_up_to(terms, i, *result);
            return;
        }
    }
}

void cancel_equal_neighbours(term_list& terms) {
    for (std::size_t i = 0; i + 1 < terms.size(); ++i) {
        if (terms[i].unary != terms[i + 1].unary || !is_equal(terms[i].term, terms[i + 1].term))
            continue;
        const sym_operator left = terms[i].op;
        const sym_operator right = terms[i + 1].op;
        if (left == none && (right == minus || right == bit_xor))
            collapse_up_to(terms, 1, 0);
        else if (left == none && (right == bit_and || right == bit_or))
            erase_terms(terms, 1, 1);
        else if (is_additive(left) && is_additive(right) && left != right)
            erase_terms(terms, i, 2);
    }
}

} // namespace

void sym_int::simplify() {
    for (std::size_t before = 0; before != terms_.size();) {
        before = terms_.size();
        fold_constants(terms_);
        drop_neutral_terms(terms_);
        collapse_absorbed_terms(terms_);
        cancel_equal_neighbours(terms_);
    }
}

} // namespace zq
