/*
 * Fills blocks with field lines and nested folds. A fold gets its own java_block with a filler,
 * which filled runs when the block is first asked for its lines.
 */
#include "formats/java/java_block.h"

#include "formats/common/parsing.h"
#include "formats/java/java_shared.h"
#include "viewers/lines/collapsable_sub.h"

#include <utility>

namespace zq {
namespace {

// Shared by all blocks, so that line subs in different blocks get different numbers.
std::uint64_t next_uid = 0;

} // namespace

void java_block::init(zq_streamfile& file, filler fill) {
    zq_group_sub::init(file);
    fill_ = std::move(fill);
}

// The filler is taken out of fill_ before it runs. A call that comes back here while filling
// therefore does not start it again, and a filler cut short by truncated data is not retried.
java_block& java_block::filled() {
    if (fill_)
        read_what_is_there([&] { std::exchange(fill_, nullptr)(*this); });
    return *this;
}

zq_mask_sub& java_block::add_lines() {
    return insert_sub(make<zq_mask_sub>(file(), next_uid++));
}

void java_block::add_fields(field_table table, file_offset base) {
    add_lines().add_field_lines(table, base, java_byte_order);
}

void java_block::add_count(std::string_view description, file_offset offset) {
    add_lines().add_line(make_field_line({description, {tag_make_edit_word(0)}}, offset, java_byte_order));
}

void java_block::add_fold(std::string_view title, filler fill) {
    insert_sub(make<zq_collapsable_sub>(file(), make<java_block>(file(), std::move(fill)), title));
}

void java_block::add_list(std::string_view title, std::size_t count,
                          std::function<void(java_block&, std::size_t)> add_item) {
    add_fold(title, [count, add_item = std::move(add_item)](java_block& list) {
        if (count == 0)
            list.add_lines().add_line("<none>");
        for (std::size_t index = 0; index < count; ++index)
            add_item(list, index);
    });
}

} // namespace zq
