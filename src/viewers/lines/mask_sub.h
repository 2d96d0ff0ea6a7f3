#pragma once
// A fixed list of lines: the building block of the formats' header and table pages.

#include "viewers/lines/field_table.h"
#include "viewers/lines/sub.h"

#include <vector>

namespace zq {

class zq_mask_sub : public zq_sub {
public:
    // Producers that share a `zq_group_sub`, however deep inside it, need different uids.
    void init(zq_streamfile& file, std::uint64_t uid);

    void add_line(tagged_line line) { lines_.push_back(std::move(line)); }
    void add_line(std::string_view text) { lines_.emplace_back(text); }
    // One line for each row, for a record that lies at `base`.
    void add_field_lines(field_table table, file_offset base, byte_order order);

    line_locator first_line() override { return {0, uid_}; }
    line_locator last_line() override { return {lines_.empty() ? 0 : lines_.size() - 1, uid_}; }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;

private:
    [[nodiscard]] bool owns(line_locator line) const { return line.uid == uid_ && line.position < lines_.size(); }

    std::vector<tagged_line> lines_;
    std::uint64_t uid_ = 0;
};

} // namespace zq
