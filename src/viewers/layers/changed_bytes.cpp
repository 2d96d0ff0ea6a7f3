#include "viewers/layers/changed_bytes.h"

#include <algorithm>
#include <bit>

namespace zq {

bool changed_bytes::copy(byte_span data, std::uint8_t* target, std::size_t index) {
    std::uint64_t any = 0;
    std::size_t done = 0;
    // Whole words go a word at a time, in a loop that the compiler turns into vector compares.
    while (done < data.size()) {
        const std::size_t at = index + done;
        if (at % word_bits == 0 && data.size() - done >= word_bits) {
            std::uint64_t bits = 0;
            for (std::size_t i = 0; i != word_bits; ++i)
                bits |= std::uint64_t{data[done + i] != target[done + i]} << i;
            words_[at / word_bits] |= bits;
            any |= bits;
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
        if (word == from / word_bits)
            bits &= ~std::uint64_t{0} << from % word_bits;
        if (bits != 0)
            return std::min(size, word * word_bits + static_cast<std::size_t>(std::countr_zero(bits)));
    }
    return size;
}

} // namespace zq
