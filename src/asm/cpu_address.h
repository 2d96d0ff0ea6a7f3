#pragma once
// The address of an instruction as its processor sees it.

#include "core/qword.h"

#include <cstdint>

namespace zq {

// Two words whose meaning follows the kind of address:
//
//   segmented      word0 = segment     word1 = offset
//   flat, 32 bits  word0 = 0           word1 = address
//   flat, 64 bits  word0 = low half    word1 = high half
struct CpuAddress {
    std::uint32_t word0 = 0;
    std::uint32_t word1 = 0;

    static constexpr CpuAddress segmented(std::uint16_t segment, std::uint32_t offset) { return {segment, offset}; }
    static constexpr CpuAddress flat32(std::uint32_t address) { return {0, address}; }
    static constexpr CpuAddress flat64(std::uint64_t address) { return {low_dword(address), high_dword(address)}; }

    constexpr std::uint16_t segment() const { return static_cast<std::uint16_t>(word0); }
    // The offset of a segmented address, or a flat 32-bit address.
    constexpr std::uint32_t offset() const { return word1; }
    constexpr std::uint64_t address64() const { return to_qword(word0, word1); }

    constexpr bool operator==(const CpuAddress&) const = default;
};

} // namespace zq
