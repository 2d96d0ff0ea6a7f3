#pragma once
// Bit operators for scoped enumerations that ask for them:
//     template <> inline constexpr bool is_flag_set<view_option> = true;

#include <type_traits>

namespace zq {

template <class E> constexpr auto to_underlying(E value) {
    return static_cast<std::underlying_type_t<E>>(value);
}

template <class E> inline constexpr bool is_flag_set = false;

template <class E>
concept flag_set = is_flag_set<E>;

template <flag_set E> constexpr E operator|(E a, E b) {
    return static_cast<E>(to_underlying(a) | to_underlying(b));
}

template <flag_set E> constexpr E operator&(E a, E b) {
    return static_cast<E>(to_underlying(a) & to_underlying(b));
}

template <flag_set E> constexpr E operator^(E a, E b) {
    return static_cast<E>(to_underlying(a) ^ to_underlying(b));
}

template <flag_set E> constexpr E operator~(E a) {
    return static_cast<E>(~to_underlying(a));
}

template <flag_set E> constexpr E& operator|=(E& a, E b) {
    return a = a | b;
}

template <flag_set E> constexpr E& operator&=(E& a, E b) {
    return a = a & b;
}

template <flag_set E> constexpr E& operator^=(E& a, E b) {
    return a = a ^ b;
}

// Whether any of the `wanted` flags is set.
template <flag_set E> constexpr bool has(E flags, E wanted) {
    return to_underlying(flags & wanted) != 0;
}

template <flag_set E> constexpr void set_flag(E& flags, E flag, bool on) {
    flags = on ? flags | flag : flags & ~flag;
}

} // namespace zq
