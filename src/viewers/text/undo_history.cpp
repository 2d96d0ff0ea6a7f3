/*
 * Keeps applied and redoable changes in one deque, split at current_position_. Inserting drops the
 * redoable ones, applies the new change, makes room in the budget and then merges or appends it;
 * undo and redo move the position by one. Dropping an entry also corrects total_size_, and clears
 * clean_position_ when that state can no longer be reached.
 */
#include "viewers/text/undo_history.h"

namespace zq {

void zq_text_editor_undo::insert_undo(zq_text_editor& editor, owned<zq_undo_data> change) {
    drop_redoable();
    change->apply(editor);
    show_flag_ = true;

    // The size is complete after apply(), which fills in the removed text.
    const std::size_t size = change->charged_size();
    while (!changes_.empty() && total_size_ + size > max_size)
        drop_oldest();
    // The loop has emptied the history by now, and this change is not recorded, so no undo leads
    // back to the saved state.
    if (size > max_size) {
        clean_position_.reset();
    } else if (!merge_into_last(*change)) {
        changes_.push_back(std::move(change));
        total_size_ += size;
        ++current_position_;
    }
}

void zq_text_editor_undo::undo(zq_text_editor& editor, undo_mode mode) {
    if (current_position_ == 0)
        return;
    zq_undo_data& change = *changes_[current_position_ - 1];
    // Showing turns the flag off, so the next undo reverts even if the cursor has moved since.
    if (mode == undo_mode::show_first && show_flag_ && change.show(editor)) {
        show_flag_ = false;
        return;
    }
    change.revert(editor);
    --current_position_;
    show_flag_ = true;
}

void zq_text_editor_undo::redo(zq_text_editor& editor) {
    show_flag_ = true;
    if (current_position_ < changes_.size())
        changes_[current_position_++]->apply(editor);
}

void zq_text_editor_undo::mark_clean() {
    clean_position_ = current_position_;
    show_flag_ = true;
}

void zq_text_editor_undo::drop_redoable() {
    for (; changes_.size() > current_position_; changes_.pop_back())
        total_size_ -= changes_.back()->charged_size();
    // An empty optional compares less than any number, so a lost clean position stays lost.
    if (clean_position_ > current_position_)
        clean_position_.reset();
}

void zq_text_editor_undo::drop_oldest() {
    total_size_ -= changes_.front()->charged_size();
    changes_.pop_front();
    --current_position_;
    if (is_clean_at(0))
        clean_position_.reset();
    else if (clean_position_)
        --*clean_position_;
}

// The saved state has to stay between two changes, or undo could not get back to it.
bool zq_text_editor_undo::merge_into_last(const zq_undo_data& change) {
    if (changes_.empty() || is_clean())
        return false;
    zq_undo_data& last = *changes_.back();
    const std::size_t size_before = last.charged_size();
    if (!last.merge(change))
        return false;
    total_size_ += last.charged_size() - size_before;
    return true;
}

} // namespace zq
