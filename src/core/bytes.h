#pragma once
// Runs of bytes, and file offsets.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zq {

using byte_span = std::span<const std::uint8_t>;
using mutable_byte_span = std::span<std::uint8_t>;
using byte_vector = std::vector<std::uint8_t>;

// Offsets and sizes are stored in 32 bits but computed in 64, so that a sum of two never wraps.
using file_offset = std::uint64_t;
inline constexpr file_offset max_file_size = 0xffffffff;

inline constexpr unsigned bits_per_byte = 8;
inline constexpr std::size_t bytes_per_mib = 0x100000;
inline constexpr unsigned byte_value_count = 256;

// The sizes of integer fields in files.
inline constexpr std::uint8_t byte_field = 1;
inline constexpr std::uint8_t word_field = 2;
inline constexpr std::uint8_t dword_field = 4;
inline constexpr std::uint8_t qword_field = 8;

// How much of `length` bytes from `offset` lies below `limit`.
constexpr file_offset part_below(file_offset limit, file_offset offset, file_offset length) {
    return offset < limit ? (length < limit - offset ? length : limit - offset) : 0;
}

inline byte_span bytes_of(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline mutable_byte_span mutable_bytes_of(std::span<char> text) {
    return {reinterpret_cast<std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view text_of(byte_span bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace zq
