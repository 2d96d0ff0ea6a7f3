#include "eval/value.h"

#include "core/format.h"
#include "core/numbers.h"

#include <cstdlib>
#include <limits>

namespace zq {
namespace {

constexpr std::size_t max_float_text = 63;

std::uint64_t leading_number(std::string_view text) {
    return parse_digits(text.substr(0, text.find_first_not_of("0123456789")), decimal_base).value_or(0);
}

} // namespace

std::uint64_t eval_value::convert_to_int() const {
    if (const auto* text = std::get_if<std::string>(&payload_))
        return leading_number(*text);
    return static_cast<std::uint64_t>(std::int64_t{eval_float_to_int(std::get<double>(payload_))});
}

double eval_value::to_float() const {
    if (const auto* text = std::get_if<std::string>(&payload_))
        return std::strtod(text->c_str(), nullptr);
    if (const auto* number = std::get_if<std::uint64_t>(&payload_))
        return static_cast<double>(*number);
    return std::get<double>(payload_);
}

std::string eval_value::to_text() const {
    if (const auto* text = std::get_if<std::string>(&payload_))
        return *text;
    if (const auto* number = std::get_if<std::uint64_t>(&payload_))
        return std::to_string(static_cast<std::int64_t>(*number));
    return fmt_cut(max_float_text, "%f", std::get<double>(payload_));
}

std::int32_t eval_float_to_int(double number) {
    using limits = std::numeric_limits<std::int32_t>;
    const double shifted = number > 0 ? number + 0.5 : number - 0.5;
    const bool fits = shifted > limits::min() && shifted < limits::max() + 1.0;
    return fits ? static_cast<std::int32_t>(shifted) : limits::min();
}

} // namespace zq
