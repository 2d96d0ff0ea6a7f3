#pragma once
// The selected bytes of a viewer.

#include "core/bytes.h"

#include <algorithm>

namespace zq {

// From `start` up to, but not including, `end`.
struct selection_range {
    file_offset start = 0;
    file_offset end = 0;

    [[nodiscard]] constexpr bool empty() const { return start >= end; }
    [[nodiscard]] constexpr file_offset size() const { return empty() ? 0 : end - start; }
    [[nodiscard]] constexpr bool contains(file_offset offset) const { return offset >= start && offset < end; }

    // The edge that lies at `from` follows the cursor to `to`; without such an edge a new selection begins.
    [[nodiscard]] constexpr selection_range extended(file_offset from, file_offset to) const {
        if (from == to)
            return *this;
        const file_offset anchor = from == end ? start : from == start ? end : from;
        return {std::min(anchor, to), std::max(anchor, to)};
    }

    friend constexpr bool operator==(const selection_range&, const selection_range&) = default;
};

} // namespace zq
