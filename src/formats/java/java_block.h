#pragma once
// A block of the headers page: field lines, and folds with further blocks. A block is filled only when it is first
// shown, so a huge table or an endless nest of attributes costs nothing until it is unfolded.

#include "viewers/lines/group_sub.h"
#include "viewers/lines/mask_sub.h"

#include <functional>

namespace zq {

class java_block : public zq_group_sub {
public:
    // May throw truncated_data, which leaves the block with the lines it has by then.
    using filler = std::function<void(java_block&)>;

    void init(zq_streamfile& file, filler fill);

    using zq_group_sub::file;

    void add_fields(field_table table, file_offset base);
    // One line with a 16-bit field.
    void add_count(std::string_view description, file_offset offset);
    void add_fold(std::string_view title, filler fill);
    // A fold that is filled by a call of `add_item` for each index below `count`, or else says "<none>".
    void add_list(std::string_view title, std::size_t count, std::function<void(java_block&, std::size_t)> add_item);

    bool has_lines() override { return filled().zq_group_sub::has_lines(); }
    line_locator first_line() override { return filled().zq_group_sub::first_line(); }
    line_locator last_line() override { return filled().zq_group_sub::last_line(); }

private:
    java_block& filled();
    zq_mask_sub& add_lines();

    filler fill_;
};

} // namespace zq
