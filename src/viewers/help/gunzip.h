#pragma once
// Unpacking gzip data in memory, with bounds on what it may unpack to and on the work that it may take.

#include "core/bytes.h"

#include <string>

namespace zq {

constexpr bool is_gzip(byte_span data) {
    constexpr std::uint8_t magic[] = {0x1f, 0x8b};
    return data.size() >= std::size(magic) && data[0] == magic[0] && data[1] == magic[1];
}

// A header or a block costs as much as unpacking this many bytes, however little it holds: a stream of tiny blocks
// builds its decoding tables again for each, and would otherwise take seconds to unpack to nothing.
inline constexpr std::size_t block_work = 0x400;

struct unpack_limits {
    std::size_t max_size = 0;
    // Of the bytes unpacked, and `block_work` for each header and block of the stream.
    std::size_t max_work = 0;
};

enum class unpack_status { ok, damaged, cut_short, too_large, too_much_work };

struct unpacked_data {
    unpack_status status = unpack_status::ok;
    std::string data;     // when ok
    std::string damage;   // zlib's words for it, when damaged
    std::size_t work = 0; // when ok
};

// Every member of `packed`, one after the other, as gzip(1) unpacks them; bytes after the last member are damage.
[[nodiscard]] unpacked_data gunzip(byte_span packed, const unpack_limits& limits);

} // namespace zq
