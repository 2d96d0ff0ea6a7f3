/*
 * Records decoded instructions and guessed addresses as bits in chunks of 4096 addresses, created
 * on first use. An instruction sets one bit for its first byte and others for the bytes behind it,
 * and queries combine the two. Guesses live in a separate map with a running count.
 */
#include "analyser/model/instruction_map.h"

namespace zq {

instruction_map::chunk& instruction_map::chunk_at(Address at) {
    // Key 0 is a real chunk, so the null pointer, not the key, tells that nothing is cached. The
    // pointer survives later insertions because unordered_map does not move its elements.
    if (!last_chunk_ || key_of(at) != last_key_) {
        last_key_ = key_of(at);
        last_chunk_ = &chunks_[last_key_];
    }
    return *last_chunk_;
}

void instruction_map::add_instruction(Address at, std::size_t size) {
    chunk* current = &chunk_at(at);
    current->starts.set(bit_of(at));
    for (std::size_t i = 1, bit = bit_of(at) + 1; i < size; ++i, ++bit) {
        // Four bytes at 0xffe set bits 4094 and 4095, then go on at 0x1000 with bits 0 and 1 of
        // the next chunk.
        if (bit == chunk_size) {
            const Address next = at.plus(static_cast<std::int64_t>(i));
            if (!next.is_valid())
                return;
            current = &chunk_at(next);
            bit = 0;
        }
        current->inside.set(bit);
    }
}

void instruction_map::add_guess(Address at) {
    chunk_bitset& guesses = guess_chunks_[key_of(at)];
    // Counts a repeated guess once, which keeps guess_count_ exact for the early exit in
    // guess_inside.
    if (!guesses.test(bit_of(at))) {
        guesses.set(bit_of(at));
        ++guess_count_;
    }
}

void instruction_map::remove_guess(Address at) {
    if (const auto found = guess_chunks_.find(key_of(at));
        found != guess_chunks_.end() && found->second.test(bit_of(at))) {
        found->second.reset(bit_of(at));
        --guess_count_;
    }
}

std::optional<Address> instruction_map::guess_inside(Address at, std::size_t size) const {
    if (guess_count_ == 0)
        return std::nullopt;
    // Starts at 1 because a guess on the first byte agrees with the instruction. Only the lowest
    // guess is returned, so finding others means removing it and asking again.
    for (std::size_t i = 1; i < size; ++i) {
        const Address inside = at.plus(static_cast<std::int64_t>(i));
        if (!inside.is_valid())
            break;
        if (const auto found = guess_chunks_.find(key_of(inside));
            found != guess_chunks_.end() && found->second.test(bit_of(inside)))
            return inside;
    }
    return std::nullopt;
}

bool instruction_map::overlaps_instruction(Address at, std::size_t size) const {
    for (std::size_t i = 0; i < size; ++i) {
        const Address byte = at.plus(static_cast<std::int64_t>(i));
        if (!byte.is_valid())
            break;
        if (begins_instruction(byte) || is_inside_instruction(byte))
            return true;
    }
    return false;
}

bool instruction_map::test(Address at, chunk_bitset chunk::*bits) const {
    // Uses find, since operator[] would create a chunk for every address merely asked about.
    const auto found = chunks_.find(key_of(at));
    return found != chunks_.end() && (found->second.*bits).test(bit_of(at));
}

} // namespace zq
