#pragma once
// A fixed list of lines: the building block of the formats' header and table pages.

#include "viewers/lines/field_table.h"
#include "viewers/lines/indexed_sub.h"

#include <variant>
#include <vector>

namespace zq {

class zq_mask_sub : public zq_indexed_sub {
public:
    void add_line(tagged_line line);
    void add_line(std::string_view text) { add_line(tagged_line(text)); }
    // One line for each row, for a record that lies at `base`. The table is borrowed, and its lines are made when
    // they are shown, so that a file with very many records costs little.
    void add_field_lines(field_table table, file_offset base, byte_order order);

protected:
    std::uint64_t line_count() const override { return line_count_; }
    tagged_line line_at(std::uint64_t index) const override;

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

    std::vector<block> blocks_;
    std::size_t line_count_ = 0;
};

} // namespace zq
