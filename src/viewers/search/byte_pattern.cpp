#include "viewers/search/byte_pattern.h"

#include "core/strings.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::uint8_t lower_case_bit = 'a' - 'A';
constexpr std::size_t chunk_size = 128;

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

// A fixed count and no branch, so that the compiler turns the loop into vector instructions.
bool byte_pattern::may_start_in_chunk(const std::uint8_t* chunk) const {
    const pattern_byte first = bytes_.front();
    const pattern_byte second = bytes_[probe_];
    const std::uint8_t* probed = chunk + probe_;
    std::uint8_t least_difference = UINT8_MAX;
    for (std::size_t i = 0; i != chunk_size; ++i) {
        const std::uint8_t difference = first.difference(chunk[i]) | second.difference(probed[i]);
        least_difference = std::min(least_difference, difference);
    }
    return least_difference == 0;
}

bool byte_pattern::starts_at(const std::uint8_t* data) const {
    return std::equal(bytes_.begin(), bytes_.end(), data,
                      [](pattern_byte wanted, std::uint8_t byte) { return wanted.difference(byte) == 0; });
}

std::optional<std::size_t> byte_pattern::find_in(byte_span data) const {
    const std::size_t positions = data.size() - std::min(data.size(), size() - 1);
    for (std::size_t chunk = 0; chunk < positions; chunk += chunk_size) {
        const std::size_t end = std::min(chunk + chunk_size, positions);
        if (end - chunk == chunk_size && !may_start_in_chunk(&data[chunk]))
            continue;
        for (std::size_t i = chunk; i != end; ++i) {
            if (starts_at(&data[i]))
                return i;
        }
    }
    return std::nullopt;
}

} // namespace zq
