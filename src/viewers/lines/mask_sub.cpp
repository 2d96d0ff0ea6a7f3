#include "viewers/lines/mask_sub.h"

#include <algorithm>

namespace zq {

void zq_mask_sub::init(zq_streamfile& file, std::uint64_t uid) {
    zq_sub::init(file);
    uid_ = uid;
}

void zq_mask_sub::add_line(tagged_line line) {
    blocks_.push_back({line_count_++, std::move(line)});
}

void zq_mask_sub::add_field_lines(field_table table, file_offset base, byte_order order) {
    blocks_.push_back({line_count_, record{table, base, order}});
    line_count_ += table.size();
}

std::optional<tagged_line> zq_mask_sub::get_line(line_locator line) {
    if (!owns(line))
        return std::nullopt;
    const block& found = *std::prev(std::ranges::upper_bound(blocks_, line.position, {}, &block::first_line));
    if (const auto* fields = std::get_if<record>(&found.content))
        return make_field_line(fields->table[line.position - found.first_line], fields->base, fields->order);
    return std::get<tagged_line>(found.content);
}

int zq_mask_sub::next_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, line_count_ - 1 - line.position) : 0;
    line.position += moved;
    return static_cast<int>(moved);
}

int zq_mask_sub::prev_line(line_locator& line, int count) {
    const auto moved = owns(line) ? std::min<std::uint64_t>(count, line.position) : 0;
    line.position -= moved;
    return static_cast<int>(moved);
}

} // namespace zq
