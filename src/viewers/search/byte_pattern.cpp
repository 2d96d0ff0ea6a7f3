#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zq {
namespace {

constexpr std::uint8_t lower_case_bit = 'a' - 'A';

static_assert(std::endian::native == std::endian::little, "the first byte of memory is the low byte of a word");
constexpr std::size_t word_size = sizeof(std::uint64_t);

std::uint64_t word_at(const std::uint8_t* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, word_size);
    return word;
}

// The scan compares a row of bytes at a time, and looks at several rows before it asks whether any matched. Without a
// target that has instructions as wide as a row, the compiler splits it into narrower ones.
constexpr std::size_t row_size = 32;
using byte_row = std::uint8_t __attribute__((vector_size(row_size)));
using row_mask = std::int8_t __attribute__((vector_size(row_size))); // all ones in the lanes that compare equal
using row_bits = std::uint32_t;                                      // a bit for each lane, lane 0 in bit 0
static_assert(sizeof(row_bits) * bits_per_byte == row_size);
constexpr std::size_t words_per_row = row_size / word_size;
constexpr std::size_t rows_per_turn = 8;

// A position that passes both probes is compared with the whole pattern, a word at a time, which is the quicker way
// unless those comparisons run long, as they do in data that repeats itself. So they may take this many bytes for each
// position of a block; past that, the rest of the block is searched byte by byte, which bounds the time by the block's
// length whatever the data.
constexpr std::size_t compared_bytes_per_position = 4;

struct probed_byte {
    std::uint8_t value;
    std::uint8_t ignored_bits;
    std::size_t at; // in the pattern
};

// The rows of positions from `data` that the scan went past, and the positions of the next row at which both probes
// match; `row` is the number of rows scanned when there is no such row.
struct candidate_row {
    std::size_t row;
    row_bits positions;
};

// Sets the lanes of `candidates` for the positions of `rows` rows from `positions` at which both probes match. No
// vector crosses a call, as the way they are passed differs between the targets.
template <bool folds_case>
[[gnu::always_inline]] inline void mark_candidates(row_mask& candidates, const std::uint8_t* positions,
                                                   std::size_t rows, probed_byte first, probed_byte second) {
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
}

[[gnu::always_inline]] inline bool has_any(const row_mask& lanes) {
    std::uint64_t words[words_per_row];
    std::memcpy(words, &lanes, row_size);
    std::uint64_t any = 0;
    for (const std::uint64_t word : words)
        any |= word;
    return any != 0;
}

[[gnu::always_inline]] inline row_bits bits_of(const row_mask& lanes) {
    // Byte k of a word keeps its bit 9k; the product adds the word shifted by each whole number of bytes, which moves
    // that bit, and no other, into bit 56 + k, with no carry.
    constexpr std::uint64_t bit_9k_of_byte_k = 0x8040201008040201;
    constexpr std::uint64_t one_in_each_byte = 0x0101010101010101;
    constexpr int top_byte = 56;
    std::uint64_t words[words_per_row];
    std::memcpy(words, &lanes, row_size);
    row_bits bits = 0;
    for (std::size_t word = 0; word != words_per_row; ++word) {
        const std::uint64_t gathered = ((words[word] & bit_9k_of_byte_k) * one_in_each_byte) >> top_byte;
        bits |= static_cast<row_bits>(gathered << (word * word_size)); // a lane is a byte
    }
    return bits;
}

// The first of `rows` rows of positions from `data` in which both probes match somewhere.
template <bool folds_case>
[[gnu::always_inline]] inline candidate_row first_row_with_candidates(const std::uint8_t* data, std::size_t rows,
                                                                      probed_byte first, probed_byte second) {
    std::size_t row = 0;
    for (; row + rows_per_turn <= rows; row += rows_per_turn) {
        row_mask candidates{};
        mark_candidates<folds_case>(candidates, data + row * row_size, rows_per_turn, first, second);
        if (has_any(candidates))
            break;
    }
    for (; row != rows; ++row) {
        row_mask candidates{};
        mark_candidates<folds_case>(candidates, data + row * row_size, 1, first, second);
        if (const row_bits positions = bits_of(candidates))
            return {row, positions};
    }
    return {rows, 0};
}

// The scan takes nearly all of the time that a search spends in the program, so on x86-64 it is built for wider vector
// instructions too, which are used where the processor has them.
#if defined(__x86_64__)
#define ZQ_ALSO_FOR_WIDER_VECTORS [[gnu::target_clones("avx2", "default")]]
#else
#define ZQ_ALSO_FOR_WIDER_VECTORS
#endif

ZQ_ALSO_FOR_WIDER_VECTORS candidate_row first_row_matching(const std::uint8_t* data, std::size_t rows,
                                                           probed_byte first, probed_byte second) {
    return first_row_with_candidates<false>(data, rows, first, second);
}

ZQ_ALSO_FOR_WIDER_VECTORS candidate_row first_row_matching_any_case(const std::uint8_t* data, std::size_t rows,
                                                                    probed_byte first, probed_byte second) {
    return first_row_with_candidates<true>(data, rows, first, second);
}

} // namespace

byte_pattern::byte_pattern(byte_span bytes, bool ignore_case) : probe_(bytes.size() - 1), still_matched_(bytes.size()) {
    values_.reserve(bytes.size());
    ignored_bits_.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        const std::uint8_t ignored_bits = ignore_case && is_letter(static_cast<char>(byte)) ? lower_case_bit : 0;
        values_.push_back(byte | ignored_bits);
        ignored_bits_.push_back(ignored_bits);
    }
    // Two different bytes rule out the long runs of one value that files are full of.
    while (probe_ > 1 && values_[probe_] == values_.front())
        --probe_;

    // Bytes match when they are equal once folded, so the table is made from the folded values. `border` is the
    // longest start of the pattern that its first `matched` bytes end with, shorter than them.
    still_matched_.front() = no_start;
    std::ptrdiff_t border = no_start;
    for (std::size_t matched = 0; matched + 1 != size();) {
        while (border != no_start && values_[matched] != values_[static_cast<std::size_t>(border)])
            border = still_matched_[static_cast<std::size_t>(border)];
        ++matched;
        ++border;
        still_matched_[matched] = values_[matched] == values_[static_cast<std::size_t>(border)]
                                      ? still_matched_[static_cast<std::size_t>(border)]
                                      : border;
    }
}

// Compares a word at a time; the last word may overlap the one before.
std::size_t byte_pattern::fitting_bytes(const std::uint8_t* data) const {
    if (size() < word_size) {
        std::size_t fitting = 0;
        while (fitting != size() && difference(fitting, data[fitting]) == 0)
            ++fitting;
        return fitting;
    }
    const std::size_t last_word = size() - word_size;
    for (std::size_t at = 0;; at += word_size) {
        at = std::min(at, last_word);
        if (const std::uint64_t differing = (word_at(data + at) | word_at(&ignored_bits_[at])) ^ word_at(&values_[at]))
            return at + static_cast<std::size_t>(std::countr_zero(differing)) / bits_per_byte;
        if (at == last_word)
            return size();
    }
}

// After a mismatch the pattern moves on only as far as the part already matched allows, and keeps what still matches,
// so there are at most two comparisons for each byte of the data.
std::optional<std::size_t> byte_pattern::find_bytewise(const std::uint8_t* data, std::size_t from,
                                                       std::size_t to) const {
    const auto whole = static_cast<std::ptrdiff_t>(size());
    std::ptrdiff_t matched = 0;
    for (std::size_t at = from; at != to + size() - 1; ++at) {
        while (matched != no_start && difference(static_cast<std::size_t>(matched), data[at]) != 0)
            matched = still_matched_[static_cast<std::size_t>(matched)];
        if (++matched == whole)
            return at + 1 - size();
    }
    return std::nullopt;
}

std::optional<std::size_t> byte_pattern::find_in(byte_span data) const {
    const std::size_t positions = data.size() - std::min(data.size(), size() - 1);
    const probed_byte first{values_.front(), ignored_bits_.front(), 0};
    const probed_byte second{values_[probe_], ignored_bits_[probe_], probe_};
    const auto scan =
        (first.ignored_bits | second.ignored_bits) == 0 ? first_row_matching : first_row_matching_any_case;
    const std::size_t rows = positions / row_size;
    const row_bits last_positions = (row_bits{1} << (positions % row_size)) - 1; // those of no whole row
    std::size_t compared_bytes_left = positions * compared_bytes_per_position;
    for (std::size_t row = 0;; ++row) {
        const candidate_row next = scan(data.data() + row * row_size, rows - row, first, second);
        row += next.row;
        for (row_bits candidates = row == rows ? last_positions : next.positions; candidates != 0;
             candidates &= candidates - 1) {
            const std::size_t at = row * row_size + static_cast<std::size_t>(std::countr_zero(candidates));
            const std::size_t fitting = fitting_bytes(data.data() + at);
            if (fitting == size())
                return at;
            if (fitting >= compared_bytes_left)
                return find_bytewise(data.data(), at + 1, positions);
            compared_bytes_left -= fitting + 1;
        }
        if (row == rows)
            return std::nullopt;
    }
}

} // namespace zq
