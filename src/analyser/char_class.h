#pragma once
// The classes of characters that label names and string detection go by.

namespace zq {

enum class char_class { letter, digit, separator, unprintable };

constexpr char_class class_of_char(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        return char_class::letter;
    if (c >= '0' && c <= '9')
        return char_class::digit;
    if ((c >= ' ' && c <= '~' && c != '`') || c == '\t' || c == '\n')
        return char_class::separator;
    return char_class::unprintable;
}

} // namespace zq
