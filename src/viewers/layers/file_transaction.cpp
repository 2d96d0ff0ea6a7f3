#include "viewers/layers/file_transaction.h"

#include <algorithm>

namespace zq {

int file_transaction::grow_to(file_offset size) {
    return size > file_.get_size() ? file_.extend(size) : 0;
}

int file_transaction::write_changes(file_offset offset, byte_span edited, const changed_bytes& changed) {
    const std::size_t first = changed.next(0, edited.size());
    if (first == edited.size())
        return 0;
    const std::size_t end = changed.end_of_last(edited.size());
    if (const int error = grow_to(offset + end))
        return error;
    // Only what lay in the file before needs to be kept for putting back: growing is undone by cutting.
    const std::size_t kept = part_below(old_size_, offset + first, end - first);
    const bool whole = changed.all(first, end);
    byte_vector present(whole ? kept : end - first);
    if (file_.read_at(offset + first, present) != present.size())
        return file_.failure();
    byte_span written = edited.subspan(first, end - first);
    byte_vector merged;
    if (!whole) {
        merged = present;
        changed.copy_changed(edited, merged, first);
        written = merged;
        present.resize(kept);
    }
    if (!present.empty())
        undo_log_.push_back({offset + first, std::move(present)});
    return file_.write_all_at(offset + first, written);
}

void file_transaction::roll_back() {
    // Shrinking comes first: on a full disk it frees the room that the writes may need.
    if (file_.get_size() > old_size_)
        static_cast<void>(file_.truncate(old_size_));
    for (const auto& [offset, bytes] : undo_log_) {
        if (offset < old_size_)
            file_.write_at(offset, byte_span(bytes).first(std::min<file_offset>(bytes.size(), old_size_ - offset)));
    }
    static_cast<void>(file_.sync());
}

} // namespace zq
