#pragma once
// Numbers to and from text.

#include "core/qword.h"

#include <optional>
#include <string>
#include <string_view>

namespace zq {

inline constexpr unsigned binary_base = 2;
inline constexpr unsigned octal_base = 8;
inline constexpr unsigned decimal_base = 10;
inline constexpr unsigned hex_base = 16;

inline constexpr unsigned bits_per_hex_digit = 4;
inline constexpr std::string_view lower_hex_digits = "0123456789abcdef";

// 0 to 15, or -1 for a character that is no hexadecimal digit.
constexpr int hex_digit_value(char c) {
    constexpr int value_of_a = 10;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + value_of_a;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + value_of_a;
    return -1;
}

// The value, modulo 2^64, of a text that is nothing but digits of the base.
std::optional<qword> parse_digits(std::string_view digits, unsigned base);

// Reads the number at the cursor and, on success, moves behind it. "0x" makes it hexadecimal; a suffix b, d, h or o
// names the base unless it is a digit of the default base; otherwise a leading 0 makes it octal.
std::optional<qword> parse_number_token(std::string_view& cursor, unsigned default_base);
std::optional<std::uint32_t> parse_number_token_32(std::string_view& cursor, unsigned default_base);

// Appends the low `digits` (at most 16) hexadecimal digits of the value, in lower case.
void write_hex(std::string& out, qword value, unsigned digits);

inline void write_hex2(std::string& out, std::uint8_t value) {
    write_hex(out, value, 2);
}

inline void write_hex4(std::string& out, std::uint16_t value) {
    write_hex(out, value, 4);
}

inline void write_hex8(std::string& out, std::uint32_t value) {
    write_hex(out, value, 8);
}

inline void write_hex16(std::string& out, qword value) {
    write_hex(out, value, 16);
}

} // namespace zq
