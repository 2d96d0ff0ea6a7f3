#include "viewers/lines/indexed_sub.h"

#include <algorithm>

namespace zq {

void zq_indexed_sub::init(zq_streamfile& file, std::uint64_t uid) {
    zq_sub::init(file);
    uid_ = uid;
}

std::optional<tagged_line> zq_indexed_sub::get_line(line_locator line) {
    return owns(line) ? std::optional(line_at(line.position)) : std::nullopt;
}

int zq_indexed_sub::next_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, line_count() - 1 - line.position) : 0;
    line.position += moved;
    return static_cast<int>(moved);
}

int zq_indexed_sub::prev_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, line.position) : 0;
    line.position -= moved;
    return static_cast<int>(moved);
}

} // namespace zq
