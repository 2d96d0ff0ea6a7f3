/*
 * Keeps one bit for each byte of a buffer, 64 to a word. The copy method sets the bits while it
 * compares new data with old; next, end_of_last and all search them, and copy_changed uses them to
 * lay the edited bytes over others. The loops take single steps until the index reaches a word
 * boundary, then go by whole words, and finish the rest in single steps.
 */
#include "viewers/layers/changed_bytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace zq {
namespace {

constexpr std::uint64_t low_bits_of_bytes = 0x7f7f7f7f7f7f7f7f;
constexpr std::uint64_t high_bits_of_bytes = 0x8080808080808080;
// Moves bit 0 of byte k into bit 56 + k, with no carry, when the other bits are clear.
constexpr std::uint64_t gathering_high_bits = 0x0102040810204080;
constexpr int top_byte = 56;
constexpr std::size_t word_bytes = sizeof(std::uint64_t);

// A bit for each byte of the two words that differs, byte 0 in bit 0.
std::uint64_t differing_bytes(const std::uint8_t* left, const std::uint8_t* right) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    // The bytes may lie at any address, so they are copied into words rather than read through a
    // cast pointer.
    std::memcpy(&a, left, word_bytes);
    std::memcpy(&b, right, word_bytes);
    const std::uint64_t difference = a ^ b;
    // Adding 0x7f carries into a byte's top bit when any of its low seven bits is set, and at most
    // gives 0xfe, so nothing spills into the next byte. The `|` adds a difference in the top bit
    // itself: 0x01 and 0x80 both end as 0x80, 0 stays 0.
    const std::uint64_t nonzero =
        (((difference & low_bits_of_bytes) + low_bits_of_bytes) | difference) & high_bits_of_bytes;
    // With bytes 0 and 2 differing, the shift leaves 0x010001 and the top byte of the product is
    // 5.
    return ((nonzero >> (bits_per_byte - 1)) * gathering_high_bits) >> top_byte;
}

// For each value of 8 bits, a word whose byte k is all ones where bit k is set.
constexpr auto byte_masks = [] {
    // The entry for 5, bits 0 and 2, is 0xff00ff.
    std::array<std::uint64_t, byte_value_count> masks{};
    constexpr std::uint64_t all_ones = 0xff;
    for (std::size_t bits = 0; bits != masks.size(); ++bits) {
        for (std::size_t byte = 0; byte != word_bytes; ++byte)
            masks[bits] |= (bits >> byte & 1) != 0 ? all_ones << (byte * bits_per_byte) : 0;
    }
    return masks;
}();

} // namespace

bool changed_bytes::copy(byte_span data, std::uint8_t* target, std::size_t index) {
    std::uint64_t any = 0;
    std::size_t done = 0;
    // Whole words go a word at a time, in a loop that the compiler turns into vector compares.
    while (done < data.size()) {
        const std::size_t at = index + done;
        // For 70 bytes at index 60, bytes 60 to 63 go singly, 64 to 127 as a block, and the last
        // two singly.
        if (at % word_bits == 0 && data.size() - done >= word_bits) {
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i != word_bits; i += word_bytes)
                bits |= differing_bytes(&data[done + i], target + done + i) << i;
            // Marks are added and not taken away: a byte that gets its former value back stays
            // marked.
            words_[at / word_bits] |= bits;
            any |= bits;
            // Has to follow the comparison, which needs the old bytes.
            std::copy_n(&data[done], word_bits, target + done);
            done += word_bits;
        } else {
            const std::uint64_t bit = std::uint64_t{data[done] != target[done]};
            words_[at / word_bits] |= bit << at % word_bits;
            any |= bit;
            target[done] = data[done];
            ++done;
        }
    }
    return any != 0;
}

std::size_t changed_bytes::next(std::size_t from, std::size_t size) const {
    for (std::size_t word = from / word_bits; word * word_bits < size; ++word) {
        std::uint64_t bits = words_[word];
        // Drops the marks before `from`: for 70, bits 0 to 5 of word 1.
        if (word == from / word_bits)
            bits &= ~std::uint64_t{0} << from % word_bits;
        // The word may hold marks past `size`: with size 100 and the first mark at 110, the answer
        // is 100.
        if (bits != 0)
            return std::min(size, word * word_bits + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return size;
}

} // namespace zq

namespace zq {

std::size_t changed_bytes::end_of_last(std::size_t size) const {
    // Starts at the last word that has bytes below `size`; the test comes before the decrement, so
    // word 0 is still searched.
    for (std::size_t word = (size + word_bits - 1) / word_bits; word-- != 0;) {
        std::uint64_t bits = words_[word];
        // For size 70, word 1 keeps its low 6 bits. Full words skip this, as shifting by 64 or
        // more is undefined.
        if (const std::size_t past = size - word * word_bits; past < word_bits)
            bits &= (std::uint64_t{1} << past) - 1;
        // A mark at 65 as the last has 62 zeros above it, which gives 66.
        if (bits != 0)
            return word * word_bits + word_bits - static_cast<std::size_t>(std::countl_zero(bits));
    }
    return 0;
}

// An empty range answers true, so a stretch outside the part to be written doesn't stop
// write_changes from treating the rest as whole.
bool changed_bytes::all(std::size_t from, std::size_t to) const {
    for (std::size_t index = from; index < to;) {
        if (index % word_bits == 0 && to - index >= word_bits) {
            if (words_[index / word_bits] != ~std::uint64_t{0})
                return false;
            index += word_bits;
        } else {
            if (!has(index))
                return false;
            ++index;
        }
    }
    return true;
}

void changed_bytes::copy_changed(byte_span edited, mutable_byte_span target, std::size_t index) const {
    constexpr unsigned byte_bits = 0xff;
    // `edited` is indexed by the place in the buffer, `target` from its own start.
    for (std::size_t done = 0; done < target.size();) {
        const std::size_t at = index + done;
        if (at % word_bits == 0 && target.size() - done >= word_bits && words_[at / word_bits] == ~std::uint64_t{0}) {
            std::copy_n(&edited[at], word_bits, &target[done]);
            done += word_bits;
        } else if (at % word_bytes == 0 && target.size() - done >= word_bytes) {
            // Eight bytes at a time, each taken from the edited bytes where it is changed.
            const std::uint64_t mask = byte_masks[words_[at / word_bits] >> (at % word_bits) & byte_bits];
            std::uint64_t kept = 0;
            std::uint64_t changed = 0;
            std::memcpy(&kept, &target[done], word_bytes);
            std::memcpy(&changed, &edited[at], word_bytes);
            kept = (kept & ~mask) | (changed & mask);
            std::memcpy(&target[done], &kept, word_bytes);
            done += word_bytes;
        } else {
            if (has(at))
                target[done] = edited[at];
            ++done;
        }
    }
}

} // namespace zq
