#pragma once
// One place in an analysed image, as a small value: pass it, compare it and keep it like an integer.

#include "asm/cpu_address.h"
#include "core/bytes.h"
#include "core/flag_set.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace zq {

enum class address_kind : std::uint8_t { invalid, flat32, flat64, x86_flat32, x86_1616, x86_1632 };

// How an address is written: one of the widths, and any of the three bits behind them.
enum class AddressFormat : std::uint8_t {
    minimal = 0,
    blank_padded = 1,
    zero_padded = 2,
    no_text = 3,
    upper_case = 0x04,
    prefix_0x = 0x08,
    suffix_h = 0x10,
};
template <> inline constexpr bool is_flag_set<AddressFormat> = true;

class Address {
public:
    // "No address".
    constexpr Address() = default;

    // `value` is the binary form; bits that the kind has no room for are dropped.
    constexpr Address(address_kind kind, std::uint64_t value) : kind_(kind), value_(value & ones(shape().bits)) {}

    // The same from its parts. A flat address has no segment.
    constexpr Address(address_kind kind, std::uint16_t segment, std::uint32_t offset) : Address(kind, offset) {
        if (is_segmented())
            value_ = std::uint64_t{segment} << shape().offset_bits | this->offset();
    }

    // Reads an address of `kind` back from a disassembler.
    static Address from_cpu_address(address_kind kind, CpuAddress cpu);
    CpuAddress to_cpu_address() const;

    constexpr address_kind kind() const { return kind_; }

    // Whether this is an address at all. Whether it lies in the image is the analyser's to say.
    constexpr bool is_valid() const { return kind_ != address_kind::invalid; }

    // The binary form as a number of byte_size() bytes: the offset, with the segment above it.
    constexpr std::uint64_t value() const { return value_; }
    constexpr std::size_t byte_size() const { return shape().bits / bits_per_byte; }

    // A flat address is all offset, in segment 0.
    constexpr bool is_segmented() const { return shape().offset_bits < shape().bits; }
    constexpr std::uint64_t offset() const { return value_ & max_offset(); }
    constexpr std::uint16_t segment() const {
        return is_segmented() ? static_cast<std::uint16_t>(value_ >> shape().offset_bits) : 0;
    }

    // The highest address that moving forward can reach.
    constexpr Address segment_end() const { return {kind_, value_ | max_offset()}; }

    // The address `delta` bytes on; invalid when that lies outside the segment or the address space.
    [[nodiscard]] constexpr Address plus(std::int64_t delta) const {
        const auto step = static_cast<std::uint64_t>(delta);
        const bool fits = delta < 0 ? 0 - step <= offset() : step <= max_offset() - offset();
        return fits ? Address(kind_, value_ + step) : Address();
    }

    // Moves in place; false, and no change, where plus() fails.
    [[nodiscard]] constexpr bool add(std::int64_t delta) {
        const Address moved = plus(delta);
        if (moved.is_valid())
            *this = moved;
        return moved.is_valid();
    }

    // This minus `other`; nothing across kinds or segments, or when the distance is too great to hold.
    constexpr std::optional<std::int64_t> difference(Address other) const {
        const auto delta = static_cast<std::int64_t>(value_ - other.value_);
        if (!is_valid() || other.plus(delta) != *this)
            return std::nullopt;
        return delta;
    }

    std::string format_text(AddressFormat format = AddressFormat::minimal) const;
    std::string to_text() const { return format_text(); }

    // The width of an address column.
    constexpr std::size_t max_text_length() const { return shape().text_length; }

    // By segment, then offset. Addresses of different kinds are never equal; the invalid one sorts first.
    friend constexpr auto operator<=>(const Address&, const Address&) = default;

private:
    struct kind_shape {
        std::uint8_t bits;
        std::uint8_t offset_bits;
        std::uint8_t text_length;
    };
    static constexpr kind_shape shapes[] = {
        {0, 0, 8},    // invalid
        {32, 32, 8},  // flat32
        {64, 64, 16}, // flat64
        {32, 32, 8},  // x86_flat32
        {32, 16, 9},  // x86_1616
        {48, 32, 14}, // x86_1632
    };

    static constexpr std::uint64_t ones(unsigned count) {
        using limits = std::numeric_limits<std::uint64_t>;
        return count == 0 ? 0 : limits::max() >> (limits::digits - count);
    }

    constexpr const kind_shape& shape() const { return shapes[static_cast<std::size_t>(kind_)]; }
    constexpr std::uint64_t max_offset() const { return ones(shape().offset_bits); }

    address_kind kind_ = address_kind::invalid;
    std::uint64_t value_ = 0;
};

// The kinds.

constexpr Address InvalidAddress() {
    return {};
}

constexpr Address AddressFlat32(std::uint32_t value) {
    return {address_kind::flat32, value};
}

constexpr Address AddressFlat64(std::uint64_t value) {
    return {address_kind::flat64, value};
}

constexpr Address AddressX86Flat32(std::uint32_t value) {
    return {address_kind::x86_flat32, value};
}

constexpr Address AddressX86_1616(std::uint16_t segment, std::uint16_t offset) {
    return {address_kind::x86_1616, segment, offset};
}

constexpr Address AddressX86_1632(std::uint16_t segment, std::uint32_t offset) {
    return {address_kind::x86_1632, segment, offset};
}

inline constexpr Address invalid_addr = InvalidAddress();

} // namespace zq
