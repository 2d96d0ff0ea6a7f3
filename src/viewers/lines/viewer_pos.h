#pragma once
// Names for a line of a producer and for a place in a viewer.

#include <cstdint>

namespace zq {

class zq_sub;

// Names one line. Only the producer that gave it out knows what the three numbers mean.
struct line_locator {
    std::uint64_t position = 0; // a file offset or a line index
    std::uint64_t uid = 0;      // by convention the producer's own number, by which it recognises its lines
    std::uint64_t extra = 0;

    friend constexpr bool operator==(const line_locator&, const line_locator&) = default;
};

// As a tag group or tag index: leave the cursor's own when the position is applied.
inline constexpr int keep_current = -1;

struct viewer_pos {
    zq_sub* sub = nullptr; // null: no position
    line_locator line{};
    int tag_group = 0;
    int tag_index = 0; // among the selectable tags of the group

    [[nodiscard]] constexpr bool same_line(const viewer_pos& other) const {
        return sub == other.sub && line == other.line;
    }
    friend constexpr bool operator==(const viewer_pos&, const viewer_pos&) = default;
};

} // namespace zq
