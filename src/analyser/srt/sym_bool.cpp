#include "analyser/srt/sym_bool.h"

#include <array>

namespace zq {
namespace {

// In the order of the enumerations.
constexpr auto relation_texts = std::to_array<const char*>({"==", "!=", ">", ">=", "<", "<="});
constexpr auto connective_texts = std::to_array<const char*>({"&&", "||"});

const char* operator_text(sym_relation relation) {
    return relation_texts.at(static_cast<std::size_t>(relation));
}

const char* operator_text(sym_connective connective) {
    return connective_texts.at(static_cast<std::size_t>(connective));
}

bool holds(std::uint32_t left, sym_relation relation, std::uint32_t right) {
    switch (relation) {
    case sym_relation::equal: return left == right;
    case sym_relation::not_equal: return left != right;
    case sym_relation::greater: return left > right;
    case sym_relation::greater_equal: return left >= right;
    case sym_relation::less: return left < right;
    case sym_relation::less_equal: return left <= right;
    }
    return false;
}

bool holds(bool left, sym_connective connective, bool right) {
    return connective == sym_connective::logical_and ? left && right : left || right;
}

std::optional<bool> value_of(const sym_bool_token& term) {
    if (const auto* constant = std::get_if<sym_bool_const>(&term))
        return constant->value;
    if (const auto* comparison = std::get_if<sym_bool_intcmp>(&term)) {
        const std::optional<std::uint32_t> left = comparison->left.evaluate();
        const std::optional<std::uint32_t> right = comparison->right.evaluate();
        if (left && right)
            return holds(*left, comparison->relation, *right);
    }
    return std::nullopt;
}

std::string term_text(const sym_bool_token& term) {
    if (const std::optional<bool> value = value_of(term))
        return *value ? "true" : "false";
    if (const auto* symbol = std::get_if<sym_bool_symbol>(&term))
        return symbol->name;
    const auto& [left, relation, right] = std::get<sym_bool_intcmp>(term);
    return left.expression_text() + operator_text(relation) + right.expression_text();
}

void simplify_term(sym_bool_token& term) {
    if (auto* comparison = std::get_if<sym_bool_intcmp>(&term)) {
        comparison->left.simplify();
        comparison->right.simplify();
    }
}

} // namespace

sym_bool& sym_bool::append(sym_bool_token_rec record) {
    rest_.push_back(std::move(record));
    return *this;
}

void sym_bool::simplify() {
    simplify_term(first_);
    for (sym_bool_token_rec& record : rest_)
        simplify_term(record.term);
}

std::optional<bool> sym_bool::evaluate() const {
    std::optional<bool> result = value_of(first_);
    for (const sym_bool_token_rec& record : rest_) {
        const std::optional<bool> value = value_of(record.term);
        if (!result || !value)
            return std::nullopt;
        result = std::visit([&](auto op) { return holds(*result, op, *value != record.negated); }, record.op);
    }
    return result;
}

std::string sym_bool::expression_text() const {
    std::string text = term_text(first_);
    for (const sym_bool_token_rec& record : rest_) {
        text += std::visit([](auto op) { return operator_text(op); }, record.op);
        text += (record.negated ? "!" : "") + term_text(record.term);
    }
    return text.substr(0, max_expression_text);
}

} // namespace zq
