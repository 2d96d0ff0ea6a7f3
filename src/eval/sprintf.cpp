// The C library never sees the user's format: each conversion is taken apart, checked and put together again.

#include "eval/sprintf.h"

#include "core/format.h"
#include "core/numbers.h"
#include "core/strings.h"
#include "eval/error.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

namespace zq {
namespace {

constexpr std::size_t max_output = 511;
constexpr std::size_t max_conversion_length = 30;
constexpr int max_field = 4096; // wider fields look the same once the output is cut
constexpr std::string_view conversion_letters = "diouxXceEfFgGs%";

struct conversion {
    std::string_view text;
    std::string_view flags;
    std::optional<int> width;
    std::optional<int> precision;
    std::string_view length; // all that stands between the precision and the letter
    char letter;

    bool length_is(std::initializer_list<std::string_view> choices) const {
        return std::ranges::count(choices, length) != 0;
    }
    [[noreturn]] void refuse() const { throw eval_error(fmt_string("invalid conversion '%s'", text)); }
};

std::string_view take_any_of(std::string_view& rest, std::string_view set) {
    const std::string_view taken = rest.substr(0, rest.find_first_not_of(set));
    rest.remove_prefix(taken.size());
    return taken;
}

std::optional<int> take_number(std::string_view& rest) {
    std::optional<int> number;
    for (const char digit : take_any_of(rest, "0123456789"))
        number = std::min(number.value_or(0) * int{decimal_base} + (digit - '0'), max_field);
    return number;
}

// `text` runs from the '%' to the letter.
conversion take_apart(std::string_view text) {
    conversion parts{.text = text, .letter = text.back()};
    std::string_view rest = text.substr(1, text.size() - 2);
    parts.flags = take_any_of(rest, "-+ #0");
    parts.width = take_number(rest);
    if (rest.starts_with('.')) {
        rest.remove_prefix(1);
        parts.precision = take_number(rest).value_or(0);
    }
    parts.length = rest;
    return parts;
}

template <class T> std::string print(const conversion& parts, std::string_view length, T number) {
    const std::string format = fmt_string("%%%s*.*%s%c", parts.flags, length, parts.letter);
    std::string out(max_output + 1, '\0');
    std::snprintf(out.data(), out.size(), format.c_str(), parts.width.value_or(0), parts.precision.value_or(-1),
                  number);
    return std::string(up_to_nul(out));
}

std::string print_integer(const conversion& parts, std::uint64_t number) {
    if (parts.length_is({"ll", "L", "q", "j"}))
        return print(parts, "ll", static_cast<unsigned long long>(number));
    if (parts.length_is({"h", "hh"}))
        return print(parts, parts.length, static_cast<unsigned>(number));
    if (parts.length_is({"", "l"}))
        return print(parts, "", static_cast<unsigned>(number));
    parts.refuse();
}

std::string print_float(const conversion& parts, double number) {
    if (!parts.length_is({"", "l"}))
        parts.refuse();
    return print(parts, "", number);
}

// A precision counts only when there is no width.
std::string print_text(const conversion& parts, const std::string& text) {
    if (!parts.length.empty())
        parts.refuse();
    if (!parts.width)
        return text.substr(0, parts.precision.value_or(max_field));
    const std::size_t width = std::min<std::size_t>(*parts.width, max_output);
    const std::string fill(width - std::min(width, text.size()), ' ');
    return parts.flags.find('-') != std::string_view::npos ? text + fill : fill + text;
}

std::string convert(conversion parts, const eval_value& argument) {
    switch (parts.letter) {
    case '%': return "%";
    case 's': return print_text(parts, std::string(up_to_nul(argument.to_text())));
    case 'c':
        parts.precision.reset();
        return std::string(up_to_nul(print_text(parts, std::string(1, static_cast<char>(argument.to_int())))));
    case 'd':
    case 'i':
    case 'o':
    case 'u':
    case 'x':
    case 'X': return print_integer(parts, argument.to_int());
    default: return print_float(parts, argument.to_float());
    }
}

} // namespace

std::string eval_format(std::string_view format, eval_value_list args) {
    std::string out;
    for (std::string_view rest = up_to_nul(format); !rest.empty() && rest != "%";) {
        std::size_t used = 1;
        if (rest.front() != '%') {
            out += rest.front();
        } else if (rest[1] == '%') {
            out += rest[used++];
        } else {
            const std::size_t letter = rest.find_first_of(conversion_letters, 1);
            if (args.empty() || letter >= max_conversion_length)
                throw eval_error();
            used = letter + 1;
            out += convert(take_apart(rest.substr(0, used)), args.front());
            args = args.subspan(1);
        }
        rest.remove_prefix(used);
    }
    return out.substr(0, max_output);
}

} // namespace zq
