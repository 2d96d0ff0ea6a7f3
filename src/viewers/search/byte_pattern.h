#pragma once
// Finds a fixed run of bytes in memory, in time linear in the bytes searched whatever their shape.

#include "core/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

class byte_pattern {
public:
    // The pattern must not be empty. Ignoring case concerns only the ASCII letters.
    byte_pattern(byte_span bytes, bool ignore_case);

    std::size_t size() const { return values_.size(); }
    // The index of the first match that lies wholly in `data`.
    std::optional<std::size_t> find_in(byte_span data) const;

private:
    static constexpr std::ptrdiff_t no_start = -1;

    // 0 for a byte that matches the pattern's byte at `index`.
    std::uint8_t difference(std::size_t index, std::uint8_t byte) const {
        return (byte | ignored_bits_[index]) ^ values_[index];
    }

    // How many of the pattern's bytes match those from `data` before the first that doesn't.
    std::size_t fitting_bytes(const std::uint8_t* data) const;
    // The first match that begins in [from, to), looking at each byte of the data in turn.
    std::optional<std::size_t> find_bytewise(const std::uint8_t* data, std::size_t from, std::size_t to) const;

    std::vector<std::uint8_t> values_;
    std::vector<std::uint8_t> ignored_bits_; // for each byte, those set in its value that any byte may differ in
    std::size_t probe_;                      // with byte 0, the byte that is looked at to rule out a position
    // For each number n of bytes matched, when the next byte doesn't match the pattern's byte n: the bytes still
    // matched, those of the longest start of the pattern that the n bytes end with and that a byte other than byte n
    // follows; no_start where there is none, and the data's byte can be passed over.
    std::vector<std::ptrdiff_t> still_matched_;
};

} // namespace zq
