#pragma once
// A fixed list of lines: the building block of the formats' header and table pages.

#include "viewers/lines/field_table.h"
#include "viewers/lines/sub.h"

#include <variant>
#include <vector>

namespace zq {

class zq_mask_sub : public zq_sub {
public:
    // Producers that share a `zq_group_sub`, however deep inside it, need different uids.
    void init(zq_streamfile& file, std::uint64_t uid);

    void add_line(tagged_line line);
    void add_line(std::string_view text) { add_line(tagged_line(text)); }
    // One line for each row, for a record that lies at `base`. The table is borrowed, and its lines are made when
    // they are shown, so that a file with very many records costs little.
    void add_field_lines(field_table table, file_offset base, byte_order order);

    line_locator first_line() override { return {0, uid_}; }
    line_locator last_line() override { return {line_count_ == 0 ? 0 : line_count_ - 1, uid_}; }
    std::optional<tagged_line> get_line(line_locator line) override;
    int next_line(line_locator& line, int count) override;
    int prev_line(line_locator& line, int count) override;

private:
    struct record {
        field_table table;
        file_offset base;
        byte_order order;
    };
    struct block {
        std::size_t first_line;
        std::variant<tagged_line, record> content;
    };

    [[nodiscard]] bool owns(line_locator line) const { return line.uid == uid_ && line.position < line_count_; }

    std::vector<block> blocks_;
    std::size_t line_count_ = 0;
    std::uint64_t uid_ = 0;
};

} // namespace zq
