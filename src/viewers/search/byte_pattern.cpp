#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <algorithm>
#include <cstring>

namespace zq {
namespace {

constexpr std::uint8_t lower_case_bit = 'a' - 'A';

// The scan compares a row of bytes at a time, and looks at several rows before it asks whether any matched. Without a
// target that has instructions as wide as a row, the compiler splits it into narrower ones.
constexpr std::size_t row_size = 32;
using byte_row = std::uint8_t __attribute__((vector_size(row_size)));
using row_mask = std::int8_t __attribute__((vector_size(row_size))); // all ones in the lanes that compare equal
constexpr std::size_t rows_per_turn = 8;

struct probed_byte {
    std::uint8_t value;
    std::uint8_t ignored_bits;
    std::size_t at; // in the pattern
};

// Whether both probes match at any of the positions of `rows` rows from `positions`. No vector crosses a call, as the
// way they are passed differs between the targets.
template <bool folds_case>
[[gnu::always_inline]] inline bool has_candidates(const std::uint8_t* positions, std::size_t rows, probed_byte first,
                                                  probed_byte second) {
    row_mask candidates{};
#pragma GCC unroll 8 // rows_per_turn, which the pragma can't name
    for (std::size_t row = 0; row != rows; ++row) {
        byte_row at_first;
        byte_row at_second;
        std::memcpy(&at_first, positions + row * row_size + first.at, row_size);
        std::memcpy(&at_second, positions + row * row_size + second.at, row_size);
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
    return any != 0;
}

// The first of `rows` rows of positions from `data` in which both probes match somewhere, or `rows`.
template <bool folds_case>
[[gnu::always_inline]] inline std::size_t first_row_with_candidates(const std::uint8_t* data, std::size_t rows,
                                                                    probed_byte first, probed_byte second) {
    std::size_t row = 0;
    while (row + rows_per_turn <= rows &&
           !has_candidates<folds_case>(data + row * row_size, rows_per_turn, first, second))
        row += rows_per_turn;
    for (; row != rows; ++row) {
        if (has_candidates<folds_case>(data + row * row_size, 1, first, second))
            return row;
    }
    return rows;
}

// The scan takes nearly all of the time that a search spends in the program, so on x86-64 it is built for wider vector
// instructions too, which are used where the processor has them.
#if defined(__x86_64__)
#define ZQ_ALSO_FOR_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define ZQ_ALSO_FOR_WIDER_VECTORS
#endif

ZQ_ALSO_FOR_WIDER_VECTORS std::size_t first_row_matching(const std::uint8_t* data, std::size_t rows, probed_byte first,
                                                         probed_byte second) {
    return first_row_with_candidates<false>(data, rows, first, second);
}

ZQ_ALSO_FOR_WIDER_VECTORS std::size_t first_row_matching_any_case(const std::uint8_t* data, std::size_t rows,
                                                                  probed_byte first, probed_byte second) {
    return first_row_with_candidates<true>(data, rows, first, second);
}

} // namespace

byte_pattern::byte_pattern(byte_span bytes, bool ignore_case) : probe_(bytes.size() - 1) {
    bytes_.reserve(bytes.size());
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
        (first.ignored_bits | second.ignored_bits) == 0 ? first_row_matching : first_row_matching_any_case;
    const std::size_t rows = positions / row_size;
    for (std::size_t row = 0;; ++row) {
        row += scan(data.data() + row * row_size, rows - row, first, second);
        if (row == rows)
            return first_start(data.data(), rows * row_size, positions);
        if (const auto found = first_start(data.data(), row * row_size, (row + 1) * row_size))
            return found;
    }
}

} // namespace zq
