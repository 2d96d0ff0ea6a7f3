#pragma once
// The changes made in a text editor, oldest first. A position in the history is the number of them that are applied.

#include "viewers/text/undo_data.h"

#include <deque>
#include <optional>

namespace zq {

enum class undo_mode {
    at_once,
    show_first, // when the cursor is elsewhere, the first undo only takes it to the change
};

class zq_text_editor_undo {
public:
    // The oldest changes are forgotten to keep the sum of the charged sizes within this.
    static constexpr std::size_t max_size = 0x100000;

    // Applies the change and records it, in the place of those that could have been redone.
    void insert_undo(zq_text_editor& editor, owned<zq_undo_data> change);
    void undo(zq_text_editor& editor, undo_mode mode);
    void redo(zq_text_editor& editor);

    const std::deque<owned<zq_undo_data>>& changes() const { return changes_; }
    std::size_t get_current_position() const { return current_position_; }

    // The clean position is the one at which the text equals the file. It may have been lost.
    void mark_clean();
    bool is_clean_at(std::size_t position) const { return clean_position_ == position; }
    bool is_clean() const { return is_clean_at(current_position_); }

private:
    void drop_redoable();
    void drop_oldest();
    bool merge_into_last(const zq_undo_data& change);

    std::deque<owned<zq_undo_data>> changes_;
    std::size_t total_size_ = 0;
    std::size_t current_position_ = 0;
    std::optional<std::size_t> clean_position_ = 0;
    bool show_flag_ = true;
};

} // namespace zq
