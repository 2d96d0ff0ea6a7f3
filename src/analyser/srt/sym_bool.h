#pragma once
// Symbolic truth values: flat lists of symbols, constants and integer comparisons, combined from left to right.

#include "analyser/srt/sym_int.h"

namespace zq {

// Integers compare as unsigned numbers, and false is less than true.
enum class sym_relation : std::uint8_t { equal, not_equal, greater, greater_equal, less, less_equal };
enum class sym_connective : std::uint8_t { logical_and, logical_or };
using sym_bool_operator = std::variant<sym_connective, sym_relation>;

struct sym_bool_symbol {
    std::string name;
};

struct sym_bool_const {
    bool value;
};

struct sym_bool_intcmp {
    sym_int left;
    sym_relation relation;
    sym_int right;
};

using sym_bool_token = std::variant<sym_bool_symbol, sym_bool_const, sym_bool_intcmp>;

struct sym_bool_token_rec {
    sym_bool_operator op;
    sym_bool_token term;
    bool negated = false;
};

class sym_bool {
public:
    explicit sym_bool(sym_bool_token first) : first_(std::move(first)) {}

    sym_bool& append(sym_bool_token_rec record);

    // Simplifies the sides of the comparisons; the list stays as it is.
    void simplify();

    // Nothing unless every term is constant.
    std::optional<bool> evaluate() const;

    // A comparison of two constants reads "true" or "false".
    std::string expression_text() const;

private:
    sym_bool_token first_;
    std::vector<sym_bool_token_rec> rest_;
};

} // namespace zq
