#include "analyser/srt/sym_int.h"

#include "core/format.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr std::uint32_t first_hexadecimal_constant = 16;

enum class precedence : std::uint8_t { bitwise, sum, product, first_term };

struct operator_row {
    std::string_view text;
    precedence level;
};

// In the order of sym_operator.
constexpr auto operators = std::to_array<operator_row>({
    {"", precedence::first_term},
    {"*", precedence::product},
    {"/", precedence::product},
    {"%", precedence::product},
    {"+", precedence::sum},
    {"-", precedence::sum},
    {"&", precedence::bitwise},
    {"|", precedence::bitwise},
    {"^", precedence::bitwise},
});

// In the order of sym_unary.
constexpr auto unary_texts = std::to_array<std::string_view>({"", "-", "~"});

const operator_row& row_of(sym_operator op) {
    return operators.at(static_cast<std::size_t>(op));
}

// Stops as soon as the text is full, which keeps its work small however often nested expressions are shared.
class text_writer {
public:
    std::string text() const { return text_.substr(0, max_expression_text); }

    void write(const sym_int& expression) {
        const std::vector<sym_int_token_rec>& terms = expression.terms();
        const auto binds_tighter_than_previous = [&](std::size_t i) {
            return i > 0 && row_of(terms[i].op).level > row_of(terms[i - 1].op).level;
        };
        for (std::size_t i = 0; i < terms.size(); ++i) {
            if (binds_tighter_than_previous(i))
                text_ += '(';
        }
        for (std::size_t i = 0; i < terms.size() && text_.size() < max_expression_text; ++i) {
            if (binds_tighter_than_previous(i))
                text_ += ')';
            text_ += row_of(terms[i].op).text;
            text_ += unary_texts.at(static_cast<std::size_t>(terms[i].unary));
            std::visit([this](const auto& term) { write_term(term); }, terms[i].term);
        }
    }

private:
    void write_term(const sym_int_symbol& symbol) { text_ += symbol.name; }
    void write_term(sym_int_reg reg) { fmt_append(text_, "reg%d", reg.number); }
    void write_term(sym_int_const constant) {
        fmt_append(text_, constant.value < first_hexadecimal_constant ? "%d" : "0x%x", constant.value);
    }
    void write_term(const sym_int_mem& memory) {
        fmt_append(text_, "%s%d[", memory.order == byte_order::big_endian ? "be" : "le", memory.size);
        write(*memory.address);
        text_ += ']';
    }
    void write_term(const shared_sym_int& nested) {
        text_ += '(';
        write(*nested);
        text_ += ')';
    }

    std::string text_;
};

template <class Term, class Field> bool have_same(const sym_int_token& a, const sym_int_token& b, Field Term::*field) {
    const Term* const first = std::get_if<Term>(&a);
    const Term* const second = std::get_if<Term>(&b);
    return first && second && first->*field == second->*field;
}

std::optional<std::uint32_t> value_of(const sym_int_token& term) {
    if (const auto* constant = std::get_if<sym_int_const>(&term))
        return constant->value;
    if (const auto* nested = std::get_if<shared_sym_int>(&term))
        return (*nested)->evaluate();
    return std::nullopt;
}

} // namespace

std::optional<std::uint32_t> apply_operator(std::uint32_t left, sym_operator op, std::uint32_t right) {
    switch (op) {
    case sym_operator::none: return right;
    case sym_operator::times: return left * right;
    case sym_operator::divide: return right == 0 ? std::nullopt : std::optional(left / right);
    case sym_operator::remainder: return right == 0 ? std::nullopt : std::optional(left % right);
    case sym_operator::plus: return left + right;
    case sym_operator::minus: return left - right;
    case sym_operator::bit_and: return left & right;
    case sym_operator::bit_or: return left | right;
    case sym_operator::bit_xor: return left ^ right;
    }
    return std::nullopt;
}

bool is_equal(const sym_int_token& a, const sym_int_token& b) {
    return have_same(a, b, &sym_int_symbol::name) || have_same(a, b, &sym_int_const::value) ||
           have_same(a, b, &sym_int_reg::number);
}

std::optional<std::uint32_t> sym_int_token_rec::evaluate() const {
    const std::optional<std::uint32_t> value = value_of(term);
    if (!value || unary == sym_unary::none)
        return value;
    return unary == sym_unary::minus ? -*value : ~*value;
}

sym_int& sym_int::append(sym_operator op, const sym_int& operand, sym_unary unary) {
    const sym_int_token_rec& first = operand.terms_.front();
    if (operand.terms_.size() == 1 && first.unary == sym_unary::none)
        terms_.push_back({op, first.term, unary});
    else
        terms_.push_back({op, std::make_shared<const sym_int>(operand), unary});
    return *this;
}

void sym_int::substitute(const sym_int_token& old_term, const sym_int_token& new_term) {
    for (sym_int_token_rec& record : terms_) {
        if (is_equal(record.term, old_term)) {
            record.term = new_term;
        } else if (auto* nested = std::get_if<shared_sym_int>(&record.term)) {
            auto changed = std::make_shared<sym_int>(**nested);
            changed->substitute(old_term, new_term);
            *nested = std::move(changed);
        }
    }
}

std::optional<std::uint32_t> sym_int::evaluate() const {
    std::optional<std::uint32_t> result = 0;
    for (auto record = terms_.begin(); result && record != terms_.end(); ++record) {
        const std::optional<std::uint32_t> value = record->evaluate();
        result = value ? apply_operator(*result, record->op, *value) : std::nullopt;
    }
    return result;
}

std::string sym_int::expression_text() const {
    text_writer writer;
    writer.write(*this);
    return writer.text();
}

} // namespace zq
