#pragma once
// Integers as they lie in files.

#include "core/bytes.h"
#include "core/qword.h"

#include <bit>

namespace zq {

enum class byte_order : std::uint8_t { big_endian, little_endian };

inline constexpr byte_order host_byte_order =
    std::endian::native == std::endian::big ? byte_order::big_endian : byte_order::little_endian;

// The integer is as wide as the span, which holds at most 8 bytes.
constexpr qword read_int64_in_order(byte_span bytes, byte_order order) {
    qword value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        value = value << bits_per_byte | bytes[order == byte_order::big_endian ? i : bytes.size() - 1 - i];
    return value;
}

constexpr std::uint32_t read_int_in_order(byte_span bytes, byte_order order) {
    return low_dword(read_int64_in_order(bytes, order));
}

// Fills the span with the low bytes of the value.
constexpr void write_int_in_order(mutable_byte_span bytes, qword value, byte_order order) {
    for (std::size_t i = 0; i < bytes.size(); ++i, value >>= bits_per_byte)
        bytes[order == byte_order::little_endian ? i : bytes.size() - 1 - i] = static_cast<std::uint8_t>(value);
}

// One byte per field of a record: its size, plus `integer_field` if it is an integer rather than plain bytes.
using struct_layout = std::span<const std::uint8_t>;
inline constexpr std::uint8_t integer_field = 0x80;

// Turns the record's integers from `order` into the host's order, in place.
void convert_struct_to_host(mutable_byte_span record, struct_layout layout, byte_order order);

} // namespace zq
