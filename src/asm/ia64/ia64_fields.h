#pragma once
// Bit fields of a 41-bit instruction slot, and the fixed field values that identify an instruction.

#include <bit>
#include <cstdint>

namespace zq::ia64 {

// The slots whose bits under `mask` equal `bits`.
struct encoding {
    std::uint64_t mask = 0;
    std::uint64_t bits = 0;

    friend constexpr encoding operator&(encoding a, encoding b) { return {a.mask | b.mask, a.bits | b.bits}; }
};

struct field {
    std::uint64_t mask = 0;

    constexpr int width() const { return std::popcount(mask); }

    // Only for fields of adjacent bits.
    constexpr std::uint64_t of(std::uint64_t slot) const { return (slot & mask) >> std::countr_zero(mask); }

    // The encoding in which this field holds `value`.
    constexpr encoding operator()(std::uint64_t value) const {
        encoding result{mask, 0};
        for (std::uint64_t rest = mask; rest != 0; rest &= rest - 1, value >>= 1)
            result.bits |= (value & 1) << std::countr_zero(rest);
        return result;
    }

    // Both fields as one number; the bits keep the order they have in the slot.
    friend constexpr field operator|(field a, field b) { return {a.mask | b.mask}; }
};

constexpr field bits(int high, int low) {
    return {((std::uint64_t{2} << (high - low)) - 1) << low};
}

constexpr field bit(int position) {
    return bits(position, position);
}

inline constexpr int slot_width = 41;

// The two fields that all formats have in common.
inline constexpr field major_opcode = bits(40, 37);
inline constexpr field qualifying_predicate = bits(5, 0);

} // namespace zq::ia64
