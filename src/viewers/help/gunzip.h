#pragma once
// Unpacking gzip data in memory, with a bound on what it may unpack to.

#include "core/bytes.h"

#include <string>

namespace zq {

constexpr bool is_gzip(byte_span data) {
    constexpr std::uint8_t magic[] = {0x1f, 0x8b};
    return data.size() >= std::size(magic) && data[0] == magic[0] && data[1] == magic[1];
}

enum class unpack_status { ok, damaged, cut_short, too_large };

struct unpacked_data {
    unpack_status status = unpack_status::ok;
    std::string data;   // when ok
    std::string damage; // zlib's words for it, when damaged
};

// Every member of `packed`, one after the other, as gzip(1) unpacks them; bytes after the last member are damage.
[[nodiscard]] unpacked_data gunzip(byte_span packed, std::size_t max_size);

} // namespace zq
