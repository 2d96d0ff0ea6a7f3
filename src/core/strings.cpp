/*
 * Folds, compares and scans byte strings without keeping any state. The exact and the caseless
 * comparisons run the same loops and differ only in the char_fold they pass, unchanged or
 * to_lower. A comparison measures the common prefix first and then judges what follows it.
 */
#include "core/strings.h"

#include "core/qword.h"

#include <algorithm>

namespace zq {
namespace {

constexpr char wide_stand_in = '\x94';

using char_fold = char (*)(char);

char unchanged(char c) {
    return c;
}

std::string folded(std::string_view text, char_fold fold) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), fold);
    return result;
}

std::size_t folded_prefix_len(std::string_view a, std::string_view b, char_fold fold) {
    const std::size_t shorter = std::min(a.size(), b.size());
    std::size_t length = 0;
    while (length < shorter && fold(a[length]) == fold(b[length]))
        ++length;
    return length;
}

int compare_folded(std::string_view a, std::string_view b, char_fold fold) {
    const std::size_t same = folded_prefix_len(a, b, fold);
    // Has to come before the bytes are compared: where one text is a prefix of the other, a[same]
    // or b[same] would lie past its end.
    if (same == a.size() || same == b.size())
        return three_way(a.size(), b.size());
    // The cast keeps the order the same where plain char is unsigned: '\xff' counts as -1 and
    // sorts before 'a'.
    return three_way(static_cast<signed char>(fold(a[same])), static_cast<signed char>(fold(b[same])));
}

} // namespace

std::string to_lower(std::string_view text) {
    return folded(text, to_lower);
}

std::string to_upper(std::string_view text) {
    return folded(text, to_upper);
}

int compare_strings_n(std::string_view a, std::string_view b, std::size_t n) {
    return compare_folded(a.substr(0, n), b.substr(0, n), unchanged);
}

int compare_strings_n_nocase(std::string_view a, std::string_view b, std::size_t n) {
    return compare_strings_nocase(a.substr(0, n), b.substr(0, n));
}

// Folding to lower case puts '_' (95) before "A", which counts as 97, though compare_strings_n()
// puts it after.
int compare_strings_nocase(std::string_view a, std::string_view b) {
    return compare_folded(a, b, to_lower);
}

std::size_t common_prefix_len(std::string_view a, std::string_view b) {
    return folded_prefix_len(a, b, unchanged);
}

std::size_t common_prefix_len_nocase(std::string_view a, std::string_view b) {
    return folded_prefix_len(a, b, to_lower);
}

std::string bytes_to_text(byte_span bytes) {
    return folded(text_of(bytes), [](char c) { return c == '\0' ? ' ' : c; });
}

std::string wide_to_narrow(std::u16string_view wide) {
    std::string narrow;
    for (const char16_t c : wide.substr(0, wide.find(u'\0')))
        narrow += c < byte_value_count ? static_cast<char>(c) : wide_stand_in;
    return narrow;
}

void skip_blanks(std::string_view& cursor) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and pass as
    // blanks.
    while (!cursor.empty() && cursor.front() != '\0' && static_cast<unsigned char>(cursor.front()) <= ' ')
        cursor.remove_prefix(1);
}

const char* lookup_text(std::uint32_t key, text_table table, const char* otherwise) {
    const auto row = std::ranges::find(table, key, &text_table_row::key);
    return row == table.end() ? otherwise : row->text;
}

} // namespace zq
