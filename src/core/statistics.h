#pragma once
// Hashing, shuffling, and measures of how random a run of bytes looks.

#include "core/bytes.h"

#include <vector>

namespace zq {

constexpr std::uint32_t lcg_hash(std::uint32_t value) {
    constexpr std::uint32_t multiplier = 134775813;
    return value * multiplier + 1;
}

// The numbers 0 to n - 1 in a shuffled order, the same on every run.
std::vector<std::uint32_t> random_permutation(std::uint32_t n);

// Shannon entropy in bits per byte.
double byte_entropy(byte_span bytes);

// 0 to 100, from how many distinct values, differences and differences of differences there are.
int randomness_estimate(byte_span bytes);

} // namespace zq
