#include "viewers/layers/file_transaction.h"

#include <algorithm>

namespace zq {

int file_transaction::grow_to(file_offset size) {
    return size > file_.get_size() ? file_.extend(size) : 0;
}

int file_transaction::write_differences(file_offset offset, byte_span original, byte_span edited) {
    const std::size_t first = std::ranges::mismatch(original, edited).in1 - original.begin();
    if (first == original.size())
        return 0;
    const std::size_t end = original.rend() - std::mismatch(original.rbegin(), original.rend(), edited.rbegin()).first;

    if (const int error = grow_to(offset + end))
        return error;
    byte_vector present(end - first);
    if (file_.read_at(offset + first, present) != present.size())
        return file_.failure();
    byte_vector merged = present;
    for (std::size_t i = first; i < end; ++i) {
        if (edited[i] != original[i])
            merged[i - first] = edited[i];
    }
    undo_log_.push_back({offset + first, std::move(present)});
    return file_.write_all_at(offset + first, merged);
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
