#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <algorithm>
#include <cstring>

namespace zq {
namespace {

constexpr std::uint8_t lower_case_bit = 'a' - 'A';

// The scan compares a row of bytes at a time. Without a target that has instructions as wide, the compiler splits the
// row into narrower ones.
constexpr std::size_t row_size = 32;
using byte_row = std::uint8_t __attribute__((vector_size(row_size)));
using row_mask = std::int8_t __attribute__((vector_size(row_size))); // all ones in the lanes that compare equal
constexpr std::size_t rows_per_turn = 8;
constexpr std::size_t turn_size = rows_per_turn * row_size;

struct probed_byte {
    std::uint8_t value;
    std::uint8_t ignored_bits;
    std::size_t at; // in the pattern
};

// The first of `turns` turns of positions from `data` at which both probes match somewhere, or `turns`. No vector
// crosses a call, as the way they are passed differs between the targets.
template <bool folds_case>
[[gnu::always_inline]] inline std::size_t first_turn_with_candidates(const std::uint8_t* data, std::size_t turns,
                                                                     probed_byte first, probed_byte second) {
    for (std::size_t turn = 0; turn != turns; ++turn) {
        row_mask candidates{};
#pragma GCC unroll 8 // rows_per_turn, which the pragma can't name
        for (std::size_t row = 0; row != rows_per_turn; ++row) {
            const std::uint8_t* positions = data + turn * turn_size + row * row_size;
            byte_row at_first;
            byte_row at_second;
            std::memcpy(&at_first, positions + first.at, row_size);
            std::memcpy(&at_second, positions + second.at, row_size);
            if constexpr (folds_case) {
                at_first |= first.ignored_bits;
                at_second |= second.ignored_bits;
            }
            candidates |= (at_first == first.value) & (at_second == second.value);
        }
        std::uint64_t words[row_size / sizeof(std::uint64_t)];
        std::memcpy(words, &candidates, row_size);
        std::uint64_t any = 0;
        for (const std::uint64_t word : words)
            any |= word;
        if (any != 0)
            return turn;
    }
    return turns;
}

// The scan takes nearly all the time of a search, so it is built for wider vector instructions too, which are used
// where the processor has them.
[[gnu::target_clones("avx2", "default")]] std::size_t first_turn_matching(const std::uint8_t* data, std::size_t turns,
                                                                          probed_byte first, probed_byte second) {
    return first_turn_with_candidates<false>(data, turns, first, second);
}

[[gnu::target_clones("avx2", "default")]] std::size_t
first_turn_matching_any_case(const std::uint8_t* data, std::size_t turns, probed_byte first, probed_byte second) {
    return first_turn_with_candidates<true>(data, turns, first, second);
}

} // namespace

byte_pattern::byte_pattern(byte_span bytes, bool ignore_case) : probe_(bytes.size() - 1) {
    for (const std::uint8_t byte : bytes) {
        const std::uint8_t ignored_bits = ignore_case && is_letter(static_cast<char>(byte)) ? lower_case_bit : 0;
        bytes_.push_back({static_cast<std::uint8_t>(byte | ignored_bits), ignored_bits});
    }
    // Two different bytes rule out the long runs of one value that files are full of.
    while (probe_ > 1 && bytes_[probe_].value == bytes_.front().value)
        --probe_;
}

bool byte_pattern::starts_at(const std::uint8_t* data) const {
    return std::equal(bytes_.begin(), bytes_.end(), data,
                      [](pattern_byte wanted, std::uint8_t byte) { return wanted.difference(byte) == 0; });
}

std::optional<std::size_t> byte_pattern::first_start(const std::uint8_t* data, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i != to; ++i) {
        if (starts_at(data + i))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> byte_pattern::find_in(byte_span data) const {
    const std::size_t positions = data.size() - std::min(data.size(), size() - 1);
    const probed_byte first{bytes_.front().value, bytes_.front().ignored_bits, 0};
    const probed_byte second{bytes_[probe_].value, bytes_[probe_].ignored_bits, probe_};
    const auto scan =
        (first.ignored_bits | second.ignored_bits) == 0 ? first_turn_matching : first_turn_matching_any_case;
    const std::size_t turns = positions / turn_size;
    for (std::size_t turn = 0;; ++turn) {
        turn += scan(data.data() + turn * turn_size, turns - turn, first, second);
        if (turn == turns)
            return first_start(data.data(), turns * turn_size, positions);
        if (const auto found = first_start(data.data(), turn * turn_size, (turn + 1) * turn_size))
            return found;
    }
}

} // namespace zq
