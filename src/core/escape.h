#pragma once
// C-style backslash escapes.

#include "core/bytes.h"

#include <string>
#include <string_view>

namespace zq {

enum class high_bytes { keep, escape };

// Escapes control characters, the backslash and the characters of `extra`.
std::string escape_c_string(std::string_view text, std::string_view extra = {}, high_bytes high = high_bytes::escape);

inline std::string escape_c_bytes(byte_span bytes, std::string_view extra = {}, high_bytes high = high_bytes::escape) {
    return escape_c_string(text_of(bytes), extra, high);
}

// An escape that is unknown or incomplete is dropped.
std::string unescape_c_string(std::string_view text);

} // namespace zq
