#pragma once
// Finds a fixed run of bytes in memory.

#include "core/bytes.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zq {

class byte_pattern {
public:
    // The pattern must not be empty. Ignoring case concerns only the ASCII letters.
    byte_pattern(byte_span bytes, bool ignore_case);

    std::size_t size() const { return bytes_.size(); }
    // The index of the first match that lies wholly in `data`.
    std::optional<std::size_t> find_in(byte_span data) const;

private:
    struct pattern_byte {
        std::uint8_t value;
        std::uint8_t ignored_bits; // set in `value`

        // 0 for a byte that matches.
        std::uint8_t difference(std::uint8_t byte) const { return (byte | ignored_bits) ^ value; }
    };

    bool starts_at(const std::uint8_t* data) const;
    std::optional<std::size_t> first_start(const std::uint8_t* data, std::size_t from, std::size_t to) const;

    std::vector<pattern_byte> bytes_;
    std::size_t probe_; // with byte 0, the byte that is looked at to rule out a position
};

} // namespace zq
