#pragma once
// Comparing, converting and scanning byte strings. Only ASCII letters have a case, whatever the locale.

#include "core/bytes.h"

#include <span>
#include <string>
#include <string_view>

namespace zq {

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}

constexpr bool is_lower(char c) {
    return c >= 'a' && c <= 'z';
}

constexpr bool is_letter(char c) {
    return is_upper(c) || is_lower(c);
}

constexpr char to_lower(char c) {
    return is_upper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char to_upper(char c) {
    return is_lower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);

// These answer below, at or above 0. Characters compare as signed bytes, and a prefix sorts first.
int compare_strings_n(std::string_view a, std::string_view b, std::size_t n);
int compare_strings_n_nocase(std::string_view a, std::string_view b, std::size_t n);
int compare_strings_nocase(std::string_view a, std::string_view b);

std::size_t common_prefix_len(std::string_view a, std::string_view b);
std::size_t common_prefix_len_nocase(std::string_view a, std::string_view b);

// The text before its first NUL.
constexpr std::string_view up_to_nul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The bytes as text, each NUL turned into a blank.
std::string bytes_to_text(byte_span bytes);

// Stops at a NUL; a character above 255 becomes a stand-in.
std::string wide_to_narrow(std::u16string_view wide);

// Moves the cursor over blanks and control characters.
void skip_blanks(std::string_view& cursor);

struct text_table_row {
    std::uint32_t key;
    const char* text;
};

using text_table = std::span<const text_table_row>;

// The text of the first row with that key, or `otherwise`.
const char* lookup_text(std::uint32_t key, text_table table, const char* otherwise = nullptr);

} // namespace zq
