#pragma once
// The analysis's vocabulary: what kinds of labels and references are called, and what a label may look like.

#include "analyser/model/location.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zq {

std::string_view label_kind_name(LabelKind kind);
std::string_view label_kind_short_name(LabelKind kind);
std::string_view xref_kind_name(XrefKind kind);
char xref_kind_char(XrefKind kind);

// What automatic labels begin with.
namespace label_prefix {
inline constexpr std::string_view loc = "loc";
inline constexpr std::string_view sub = "sub";
inline constexpr std::string_view stub = "stub";
inline constexpr std::string_view wrapper = "wrapper";
inline constexpr std::string_view offset = "offset";
inline constexpr std::string_view data = "data";
inline constexpr std::string_view uninitialized_data = "?data";
} // namespace label_prefix

// An empty `function` or `name` means one known only by its ordinal.
std::string import_label_name(std::string_view module, std::string_view function, std::uint32_t ordinal);
std::string export_label_name(std::string_view name, std::uint32_t ordinal);

bool is_valid_label(std::string_view text);

// Puts '_' in place of every character that may not stand where it does.
std::string make_valid_label(std::string_view text);

} // namespace zq
