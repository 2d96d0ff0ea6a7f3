/*
 * Shuffles number sequences repeatably and measures how evenly and how irregularly byte values are
 * spread.
 */
#include "core/statistics.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <numeric>
#include <random>

namespace zq {

std::vector<std::uint32_t> random_permutation(std::uint32_t n) {
    std::vector<std::uint32_t> numbers(n);
    std::iota(numbers.begin(), numbers.end(), 0);
    // The default-constructed engine has a fixed seed, which is what makes the order repeat.
    std::ranges::shuffle(numbers, std::minstd_rand());
    return numbers;
}

double byte_entropy(byte_span bytes) {
    std::array<std::size_t, byte_value_count> occurrences{};
    for (const std::uint8_t byte : bytes)
        ++occurrences[byte];

    long double entropy = 0;
    for (const std::size_t count : occurrences) {
        // The logarithm of 0 is minus infinity and would turn the sum into NaN. For empty input
        // all counts end here, so nothing is divided by zero and the entropy is 0.
        if (count == 0)
            continue;
        const long double share = static_cast<long double>(count) / static_cast<long double>(bytes.size());
        entropy -= share * std::log2(share);
    }
    return static_cast<double>(entropy);
}

int randomness_estimate(byte_span bytes) {
    constexpr std::size_t series = 3; // the values, their differences, and the differences of those
    constexpr std::size_t percent = 100;
    // Each round needs at least one value: it keeps pop_back() valid and `distinct` no less than
    // `series`, so the unsigned subtraction below cannot wrap.
    if (bytes.size() < series)
        return 0;

    byte_vector values(bytes.begin(), bytes.end());
    std::size_t distinct = 0;
    for (std::size_t round = 0; round < series; ++round) {
        std::bitset<byte_value_count> seen;
        for (const std::uint8_t value : values)
            seen.set(value);
        distinct += seen.count();

        // Works in place because values[i + 1] is still the old value when it is read. The last
        // element has no successor and is dropped.
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            values[i] = static_cast<std::uint8_t>(std::abs(values[i + 1] - values[i]));
        values.pop_back();
    }
    // The rounds see n, n - 1 and n - 2 values, 3 * (n - 1) in all. The bytes 1, 5, 2 have
    // differences 4, 3 and then 1: 3 + 2 + 1 = 6 distinct, so (6 - 3) * 100 / 6 = 50.
    return static_cast<int>((distinct - series) * percent / (series * (bytes.size() - 1)));
}

} // namespace zq
