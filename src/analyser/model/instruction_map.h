#pragma once
// Which bytes of an image the analysis has decoded as instructions, and where an operand suggested that something
// begins. It lets such a guess give way to the instruction that really lies there, whichever is found first.

#include "analyser/address.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

namespace zq {

// All addresses in a map are of one kind. It is not stored: a loaded analysis decodes its explored code again where it
// needs to know.
class instruction_map {
public:
    void add_instruction(Address at, std::size_t size);

    bool begins_instruction(Address at) const { return test(at, &chunk::starts); }

    // Lies in a decoded instruction, behind its first byte.
    bool is_inside_instruction(Address at) const { return test(at, &chunk::inside); }

    // Whether any of the `size` bytes at `at` belongs to a decoded instruction.
    bool overlaps_instruction(Address at, std::size_t size) const;

    void add_guess(Address at);
    void remove_guess(Address at);

    // The first guess behind the first byte of the `size` bytes at `at`.
    std::optional<Address> guess_inside(Address at, std::size_t size) const;

    void clear() { *this = {}; }

private:
    static constexpr unsigned chunk_bits = 12; // divides the offsets of a segment, so no chunk spans two
    static constexpr std::size_t chunk_size = std::size_t{1} << chunk_bits;

    using chunk_bitset = std::bitset<chunk_size>;
    struct chunk {
        chunk_bitset starts;
        chunk_bitset inside;
    };

    static std::uint64_t key_of(Address at) { return at.value() >> chunk_bits; }
    static std::size_t bit_of(Address at) { return at.value() & (chunk_size - 1); }
    bool test(Address at, chunk_bitset chunk::*bits) const;
    chunk& chunk_at(Address at);

    std::unordered_map<std::uint64_t, chunk> chunks_;
    // Instructions are mostly added one behind the other.
    std::uint64_t last_key_ = 0;
    chunk* last_chunk_ = nullptr;

    // Guesses are few, and lie only in some chunks.
    std::unordered_map<std::uint64_t, chunk_bitset> guess_chunks_;
    std::size_t guess_count_ = 0;
};

} // namespace zq
