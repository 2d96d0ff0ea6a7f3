#include "viewers/lines/mask_sub.h"

#include <algorithm>

namespace zq {

void zq_mask_sub::add_line(tagged_line line) {
    blocks_.push_back({line_count_++, std::move(line)});
}

void zq_mask_sub::add_field_lines(field_table table, file_offset base, byte_order order) {
    blocks_.push_back({line_count_, record{table, base, order}});
    line_count_ += table.size();
}

tagged_line zq_mask_sub::line_at(std::uint64_t index) const {
    const block& found = *std::prev(std::ranges::upper_bound(blocks_, index, {}, &block::first_line));
    if (const auto* fields = std::get_if<record>(&found.content))
        return make_field_line(fields->table[index - found.first_line], fields->base, fields->order);
    return std::get<tagged_line>(found.content);
}

} // namespace zq
