#pragma once
// Strings in streams. A read gives nothing when the data end first; a write answers 0 or an error.

#include "core/streams/stream.h"

#include <optional>
#include <string>
#include <string_view>

namespace zq {

// Ended by a NUL. The whole string is consumed, however long it is.
std::optional<std::string> read_string_z(zq_stream& stream);
[[nodiscard]] int write_string_z(zq_stream& stream, std::string_view text);

// Led by a one-byte length, so a longer text is cut to 255 characters.
std::optional<std::string> read_string_p(zq_stream& stream);
[[nodiscard]] int write_string_p(zq_stream& stream, std::string_view text);

// A 16-bit length and that many 16-bit characters, all little-endian. Each character keeps its low byte.
std::optional<std::string> read_string_w(zq_stream& stream);

} // namespace zq
