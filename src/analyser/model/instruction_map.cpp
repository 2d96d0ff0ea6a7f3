#include "analyser/model/instruction_map.h"

namespace zq {

void instruction_map::add_instruction(Address at, std::size_t size) {
    chunk* current = &chunks_[key_of(at)];
    current->starts.set(bit_of(at));
    for (std::size_t i = 1; i < size; ++i) {
        const Address inside = at.plus(static_cast<std::int64_t>(i));
        if (!inside.is_valid())
            return;
        if (bit_of(inside) == 0)
            current = &chunks_[key_of(inside)];
        current->inside.set(bit_of(inside));
    }
}

void instruction_map::add_guess(Address at) {
    chunk_bitset& guesses = chunks_[key_of(at)].guesses;
    if (!guesses.test(bit_of(at))) {
        guesses.set(bit_of(at));
        ++guess_count_;
    }
}

void instruction_map::remove_guess(Address at) {
    if (const auto found = chunks_.find(key_of(at)); found != chunks_.end() && found->second.guesses.test(bit_of(at))) {
        found->second.guesses.reset(bit_of(at));
        --guess_count_;
    }
}

std::optional<Address> instruction_map::guess_inside(Address at, std::size_t size) const {
    if (guess_count_ == 0)
        return std::nullopt;
    for (std::size_t i = 1; i < size; ++i) {
        const Address inside = at.plus(static_cast<std::int64_t>(i));
        if (!inside.is_valid())
            break;
        if (test(inside, &chunk::guesses))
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
    const auto found = chunks_.find(key_of(at));
    return found != chunks_.end() && (found->second.*bits).test(bit_of(at));
}

} // namespace zq
