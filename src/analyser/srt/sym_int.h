#pragma once
// Symbolic 32-bit integers: flat lists of terms that are combined strictly from left to right, so that "a + b * c"
// means (a + b) * c.

#include "core/byte_order.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq {

// Texts are cut here: each step of a trace can double the length of an expression.
inline constexpr std::size_t max_expression_text = 255;

// The first term of a list has no operator.
enum class sym_operator : std::uint8_t { none, times, divide, remainder, plus, minus, bit_and, bit_or, bit_xor };
enum class sym_unary : std::uint8_t { none, minus, complement };

// Unsigned and modulo 2^32; nothing for a zero divisor. Without an operator the answer is `right`.
std::optional<std::uint32_t> apply_operator(std::uint32_t left, sym_operator op, std::uint32_t right);

class sym_int;

// An expression inside another never changes, so copies share it and doubling an expression costs one term.
using shared_sym_int = std::shared_ptr<const sym_int>;

struct sym_int_symbol {
    std::string name;
};

struct sym_int_const {
    std::uint32_t value;
};

struct sym_int_reg {
    unsigned number;
};

struct sym_int_mem {
    shared_sym_int address;
    unsigned size; // in bytes
    byte_order order;
};

using sym_int_token = std::variant<sym_int_symbol, sym_int_const, sym_int_reg, sym_int_mem, shared_sym_int>;

// Only symbols, constants and registers are ever equal; memory may change between two reads.
bool is_equal(const sym_int_token& a, const sym_int_token& b);

struct sym_int_token_rec {
    sym_operator op;
    sym_int_token term;
    sym_unary unary = sym_unary::none;

    // The value of a constant term, with the unary operator applied.
    std::optional<std::uint32_t> evaluate() const;
};

// Has at least one term.
class sym_int {
public:
    template <std::convertible_to<sym_int_token> Term>
    sym_int(Term first) : terms_{{sym_operator::none, std::move(first)}} {}

    // An operand of one term is appended as that term, a longer one as a nested expression.
    sym_int& append(sym_operator op, const sym_int& operand, sym_unary unary = sym_unary::none);
    [[nodiscard]] sym_int with(sym_operator op, const sym_int& operand) const {
        return sym_int(*this).append(op, operand);
    }

    // Replaces every term equal to `old_term`, in nested expressions too.
    void substitute(const sym_int_token& old_term, const sym_int_token& new_term);

    // Folds constants, and drops what is neutral, absorbed or cancelled. Nested expressions stay as they are.
    void simplify();

    // Nothing unless every term is constant and no divisor is zero.
    std::optional<std::uint32_t> evaluate() const;

    // With the parentheses that make it read the same under the usual precedence.
    std::string expression_text() const;

    const std::vector<sym_int_token_rec>& terms() const { return terms_; }

private:
    std::vector<sym_int_token_rec> terms_;
};

inline sym_int_mem memory_term(sym_int address, unsigned size, byte_order order) {
    return {std::make_shared<const sym_int>(std::move(address)), size, order};
}

} // namespace zq
