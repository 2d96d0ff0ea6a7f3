#include "eval/value_report.h"

#include "core/byte_order.h"
#include "core/escape.h"
#include "core/format.h"
#include "core/strings.h"
#include "eval/sprintf.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace zq {
namespace {

constexpr std::size_t max_shown_text = 255;

std::string as_characters(qword number, byte_order order) {
    std::array<std::uint8_t, sizeof(std::uint32_t)> bytes{};
    write_int_in_order(bytes, number, order);
    return bytes_to_text(bytes);
}

std::string integer_report(qword number) {
    std::string report = fmt_string("64bit integer:\nhex   %qx\ndec   %qu\n", number, number);
    if (static_cast<sqword>(number) < 0)
        fmt_append(report, "sdec  %qd\n", number);
    fmt_append(report, "oct   %qo\nbinlo %b\n", number, low_dword(number));
    if (high_dword(number) != 0)
        fmt_append(report, "binhi %b\n", high_dword(number));
    fmt_append(report, "string \"%s\" 32bit big-endian (e.g. network)\n",
               as_characters(number, byte_order::big_endian));
    fmt_append(report, "string \"%s\" 32bit little-endian (e.g. x86)\n",
               as_characters(number, byte_order::little_endian));
    return report;
}

std::string string_report(std::string_view text) {
    return fmt_string("string:\nc-escaped \"%s\"\nraw       '%s'\n",
                      escape_c_string(text, "\"").substr(0, max_shown_text),
                      bytes_to_text(bytes_of(text.substr(0, max_shown_text))));
}

std::string float_report(const eval_value& value) {
    constexpr int fraction_bits = std::numeric_limits<float>::digits - 1;
    constexpr int exponent_bias = std::numeric_limits<float>::max_exponent - 1;
    const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value.to_float()));
    const int exponent = static_cast<std::uint8_t>(bits >> fraction_bits) - exponent_bias;
    const std::string binary = fmt_string("%032b", bits);
    std::string fraction = binary.substr(binary.size() - fraction_bits);
    fraction.resize(std::max<std::size_t>(fraction.rfind('1') + 1, 1));

    return fmt_string("val   %.20f\nnorm  %s\n-- IEEE-754, 32 bit --\nhex   %08x\nbin   %s\nsplit %c1.%sb * 2^%d",
                      value.to_float(), eval_format("%.20e", {&value, 1}), bits, binary,
                      binary.front() == '1' ? '-' : '+', fraction, exponent);
}

} // namespace

std::string eval_value_report(const eval_value& value) {
    switch (value.type()) {
    case eval_value_type::integer: return integer_report(value.to_int());
    case eval_value_type::string: return string_report(value.to_text());
    default: return float_report(value);
    }
}

} // namespace zq
