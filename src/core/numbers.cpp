#include "core/numbers.h"

#include "core/strings.h"

namespace zq {
namespace {

constexpr std::string_view token_ends = "+-*/%()[] \t#.,:;";
constexpr std::string_view hex_prefix = "0x";

struct base_suffix {
    char letter;
    unsigned base;
    unsigned max_default_base; // in a higher base the letter is a digit
};

constexpr base_suffix base_suffixes[] = {
    {'b', binary_base, 11},
    {'d', decimal_base, 13},
    {'h', hex_base, 17},
    {'o', octal_base, 24},
};

std::optional<qword> parse_token(std::string_view token, unsigned default_base) {
    if (token.starts_with(hex_prefix))
        return parse_digits(token.substr(hex_prefix.size()), hex_base);
    for (const base_suffix& suffix : base_suffixes) {
        if (token.ends_with(suffix.letter) && default_base <= suffix.max_default_base)
            return parse_digits(token.substr(0, token.size() - 1), suffix.base);
    }
    return parse_digits(token, token.starts_with('0') ? octal_base : default_base);
}

} // namespace

std::optional<qword> parse_digits(std::string_view digits, unsigned base) {
    if (digits.empty())
        return std::nullopt;
    qword value = 0;
    for (const char c : digits) {
        const int digit = hex_digit_value(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base)
            return std::nullopt;
        value = value * base + static_cast<unsigned>(digit);
    }
    return value;
}

std::optional<qword> parse_number_token(std::string_view& cursor, unsigned default_base) {
    const std::string_view token = up_to_nul(cursor.substr(0, cursor.find_first_of(token_ends)));
    const auto value = parse_token(token, default_base);
    if (value)
        cursor.remove_prefix(token.size());
    return value;
}

std::optional<std::uint32_t> parse_number_token_32(std::string_view& cursor, unsigned default_base) {
    const auto value = parse_number_token(cursor, default_base);
    return value ? std::optional(low_dword(*value)) : std::nullopt;
}

void write_hex(std::string& out, qword value, unsigned digits) {
    while (digits-- > 0)
        out += lower_hex_digits[(value >> (digits * bits_per_hex_digit)) % hex_base];
}

} // namespace zq
