#pragma once
// 64-bit integers, with the operations that C++ leaves undefined given a result for every operand.

#include <cstdint>

namespace zq {

using qword = std::uint64_t;
using sqword = std::int64_t;

inline constexpr unsigned dword_bits = 32;
inline constexpr unsigned qword_bits = 64;

constexpr qword to_qword(std::uint32_t low, std::uint32_t high = 0) {
    return qword{high} << dword_bits | low;
}

constexpr std::uint32_t low_dword(qword value) {
    return static_cast<std::uint32_t>(value);
}

constexpr std::uint32_t high_dword(qword value) {
    return static_cast<std::uint32_t>(value >> dword_bits);
}

// Only the low byte of a shift count matters; 64 and more shift everything out.
constexpr qword qword_shl(qword value, qword count) {
    const auto bits = static_cast<std::uint8_t>(count);
    return bits < qword_bits ? value << bits : 0;
}

constexpr qword qword_shr(qword value, qword count) {
    const auto bits = static_cast<std::uint8_t>(count);
    return bits < qword_bits ? value >> bits : 0;
}

constexpr qword qword_div(qword dividend, qword divisor) {
    return divisor ? dividend / divisor : 0;
}

constexpr qword qword_mod(qword dividend, qword divisor) {
    return dividend - qword_div(dividend, divisor) * divisor;
}

// The low `bits` bits (1 to 64) read as a two's-complement number.
constexpr sqword sign_extend(qword value, unsigned bits) {
    return static_cast<sqword>(value << (qword_bits - bits)) >> (qword_bits - bits);
}

// -1, 0 or 1, the form that compare functions answer in.
template <class T> constexpr int three_way(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace zq
