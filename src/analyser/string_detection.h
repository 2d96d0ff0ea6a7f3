#pragma once
// Decides whether bytes that code refers to are a text.

#include "core/bytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// How many bytes are looked at for one string.
inline constexpr std::size_t max_string_length = 1024;

struct analy_string {
    std::string_view kind_name; // "strz": bytes ended by a zero; "strw": the same with 16-bit characters
    std::string text;
    std::size_t length; // in bytes, with the terminator

    // The kind and the beginning of the text, made into a valid label.
    std::string label_prefix() const;
};

inline constexpr int rejected_rating = -1;

// How much `text` looks like language: higher is more so.
int string_rating(std::string_view text);

// The string that `bytes` begin with, if it is plausible.
std::optional<analy_string> detect_string(byte_span bytes);

} // namespace zq
