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
    std::size_t end = first + 1;
    for (std::size_t next = first + 1; (next = changed.next(next, edited.size())) != edited.size(); ++next)
        end = next + 1;

    if (const int error = grow_to(offset + end))
        return error;
    byte_vector present(end - first);
    if (file_.read_at(offset + first, present) != present.size())
        return file_.failure();
    byte_vector merged = present;
    for (std::size_t i = first; i < end; ++i) {
        if (changed.has(i))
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
