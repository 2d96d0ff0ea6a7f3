#include "viewers/lines/mask_sub.h"

#include <algorithm>

namespace zq {

void zq_mask_sub::init(zq_streamfile& file, std::uint64_t uid) {
    zq_sub::init(file);
    uid_ = uid;
}

void zq_mask_sub::add_field_lines(field_table table, file_offset base, byte_order order) {
    for (const field_mask_entry& row : table)
        add_line(make_field_line(row, base, order));
}

std::optional<tagged_line> zq_mask_sub::get_line(line_locator line) {
    return owns(line) ? std::optional(lines_[line.position]) : std::nullopt;
}

int zq_mask_sub::next_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, lines_.size() - 1 - line.position) : 0;
    line.position += moved;
    return static_cast<int>(moved);
}

int zq_mask_sub::prev_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, line.position) : 0;
    line.position -= moved;
    return static_cast<int>(moved);
}

} // namespace zq
