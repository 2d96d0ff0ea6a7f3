#pragma once
// Which bytes of a buffer have been changed: a bit for each.

#include "core/bytes.h"

#include <cstdint>
#include <memory_resource>
#include <vector>

namespace zq {

class changed_bytes {
public:
    explicit changed_bytes(std::size_t size, std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : words_((size + word_bits - 1) / word_bits, memory) {}

    [[nodiscard]] bool has(std::size_t index) const {
        return (words_[index / word_bits] >> index % word_bits & 1) != 0;
    }
    void clear(std::size_t index) { words_[index / word_bits] &= ~(std::uint64_t{1} << index % word_bits); }

    // Copies `data` over `target`, which begins at `index` of the buffer, and marks the bytes whose value it changes.
    // Answers whether there were any.
    bool copy(byte_span data, std::uint8_t* target, std::size_t index);

    // The first changed byte at or after `from`, or `size` when there is none before it.
    [[nodiscard]] std::size_t next(std::size_t from, std::size_t size) const;
    // The end of the last changed byte before `size`, or 0 when there is none.
    [[nodiscard]] std::size_t end_of_last(std::size_t size) const;
    // Whether every byte of [from, to) is changed.
    [[nodiscard]] bool all(std::size_t from, std::size_t to) const;
    // Puts the changed bytes of `edited` into `target`, which holds the bytes of the buffer from `index` on.
    void copy_changed(byte_span edited, mutable_byte_span target, std::size_t index) const;

private:
    static constexpr std::size_t word_bits = 64;
    std::pmr::vector<std::uint64_t> words_;
};

} // namespace zq
