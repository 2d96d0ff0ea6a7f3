/*
 * Turns label and reference kinds into display text through tables, and builds and checks label
 * names. The kind functions use the enumeration's number as the row index, while the name
 * functions share two character rules, one for the first character and a wider one for the rest.
 */
#include "analyser/label_names.h"

#include "analyser/char_class.h"
#include "core/format.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace zq {
namespace {

struct label_kind_row {
    std::string_view name;
    std::string_view short_name;
};
// Rows must follow the order of LabelKind, whose first value, none, shows as "unknown". Short
// names are padded to four characters. at() throws for a number beyond the table.
constexpr auto label_kinds = std::to_array<label_kind_row>({
    {"unknown", "?   "},
    {"function", "func"},
    {"location ", "loc "},
    {"data", "data"},
});

struct xref_kind_row {
    std::string_view name;
    char letter;
};
constexpr auto xref_kinds = std::to_array<xref_kind_row>({
    {"read", 'r'},
    {"write", 'w'},
    {"offset", 'o'},
    {"jump", 'j'},
    {"call", 'c'},
    {"ijump", 'J'},
    {"icall", 'C'},
});

bool may_begin_label(char c) {
    return class_of_char(c) == char_class::letter || c == '_' || c == '?' || c == '@';
}

// The colon lets names made by import_label_name keep their separator.
bool may_continue_label(char c) {
    return may_begin_label(c) || class_of_char(c) == char_class::digit || c == ':' || c == '.';
}

} // namespace

std::string_view label_kind_name(LabelKind kind) {
    return label_kinds.at(static_cast<std::size_t>(kind)).name;
}

std::string_view label_kind_short_name(LabelKind kind) {
    return label_kinds.at(static_cast<std::size_t>(kind)).short_name;
}

std::string_view xref_kind_name(XrefKind kind) {
    return xref_kinds.at(static_cast<std::size_t>(kind)).name;
}

char xref_kind_char(XrefKind kind) {
    return xref_kinds.at(static_cast<std::size_t>(kind)).letter;
}

// The ordinal appears only when there is no function name, in at least four hex digits: 26 gives
// "module:001a".
std::string import_label_name(std::string_view module, std::string_view function, std::uint32_t ordinal) {
    return function.empty() ? fmt_string("%s:%04x", module, ordinal) : fmt_string("%s:%s", module, function);
}

std::string export_label_name(std::string_view name, std::uint32_t ordinal) {
    return name.empty() ? fmt_string("exp_%x", ordinal) : fmt_string("exp_%s_%x", name, ordinal);
}

bool is_valid_label(std::string_view text) {
    return !text.empty() && may_begin_label(text.front()) && std::ranges::all_of(text, may_continue_label);
}

std::string make_valid_label(std::string_view text) {
    if (text.empty())
        return "_";
    std::string label(text);
    // Different texts can end up as the same label: "a b" and "a-b" both become "a_b".
    std::ranges::replace_if(
        label, [](char c) { return !may_continue_label(c); }, '_');
    // Digits, ':' and '.' pass the replacement above but may not come first. They are overwritten,
    // not prefixed, so the length stays: "9a b" becomes "_a_b".
    if (!may_begin_label(label.front()))
        label.front() = '_';
    return label;
}

} // namespace zq
