#include "viewers/layers/file_transaction.h"

#include <algorithm>

namespace zq {

file_transaction::file_transaction(zq_streamfile& file) : file_(file), old_size_(file.get_size()) {}

int file_transaction::grow_to(file_offset size) {
    if (size <= file_.get_size())
        return 0;
    grown_ = true;
    return file_.extend(size);
}

// Only what lay in the file before needs to be kept for putting back: growing is undone by cutting.
int file_transaction::keep_old(file_offset offset, std::size_t length, byte_span& old) {
    const std::size_t kept = part_below(old_size_, offset, length);
    old = {};
    if (kept == 0)
        return 0;
    if (!undo_memory_)
        undo_memory_.emplace(bulk_memory());
    // The memory is filled by the read, and given back with the transaction.
    const mutable_byte_span bytes(static_cast<std::uint8_t*>(undo_memory_->allocate(kept, 1)), kept);
    if (file_.read_at(offset, bytes) != bytes.size())
        return file_.failure();
    old = bytes;
    undo_log_.push_back({offset, bytes});
    return 0;
}

// What is kept beyond the reserved memory is mapped piece by piece.
void file_transaction::reserve_old(std::size_t bytes) {
    if (bytes == 0 || undo_memory_)
        return;
    reserved_.emplace(bytes);
    undo_memory_.emplace(reserved_->data(), reserved_->size(), bulk_memory());
}

int file_transaction::write_changes(std::span<const edited_bytes> stretches, byte_span old) {
    // The changed bytes lie in [first, end) of the file, and all of them are changed where `whole`.
    std::optional<file_offset> first;
    file_offset end = 0;
    for (const auto& [offset, bytes, changed] : stretches) {
        if (const std::size_t from = changed.next(0, bytes.size()); from != bytes.size()) {
            first = first.value_or(offset + from);
            end = offset + changed.end_of_last(bytes.size());
        }
    }
    if (!first)
        return 0;
    const auto overlap = [&](const edited_bytes& stretch) {
        const file_offset from = std::clamp(*first, stretch.offset, stretch.offset + stretch.bytes.size());
        const file_offset to = std::clamp(end, stretch.offset, stretch.offset + stretch.bytes.size());
        return std::pair<std::size_t, std::size_t>(from - stretch.offset, to - stretch.offset);
    };
    const bool whole = std::ranges::all_of(stretches, [&](const edited_bytes& stretch) {
        const auto [from, to] = overlap(stretch);
        return stretch.changed.all(from, to);
    });

    const std::size_t length = end - *first;
    merged_.resize(length);
    if (!whole) {
        // What lies beyond the old end reads as zeros, as growing left it.
        const std::size_t skipped = *first - stretches.front().offset;
        const byte_span below = old.subspan(std::min(skipped, old.size()));
        const byte_span kept = below.first(std::min(length, below.size()));
        // Through pointers, which the library copies as one block; through the containers' iterators it went a byte
        // at a time.
        std::fill(std::copy_n(kept.data(), kept.size(), merged_.data()), merged_.data() + merged_.size(), 0);
    }
    for (const edited_bytes& stretch : stretches) {
        const auto [from, to] = overlap(stretch);
        if (from == to)
            continue;
        const mutable_byte_span target = mutable_byte_span(merged_).subspan(stretch.offset + from - *first, to - from);
        if (whole)
            std::copy_n(&stretch.bytes[from], to - from, target.data());
        else
            stretch.changed.copy_changed(stretch.bytes, target, from);
    }
    return write_as_is(*first, merged_);
}

int file_transaction::write_as_is(file_offset offset, byte_span bytes) {
    if (const int error = grow_to(offset + bytes.size()))
        return error;
    overwritten_ = undo_log_.size();
    const int error = file_.write_all_at(offset, bytes);
    if (error == 0)
        file_.start_sync(offset, bytes.size());
    return error;
}

// What was only read is left alone.
void file_transaction::roll_back() {
    if (!grown_ && overwritten_ == 0)
        return;
    // Shrinking comes first: on a full disk it frees the room that the writes may need.
    if (grown_ && file_.get_size() > old_size_)
        static_cast<void>(file_.truncate(old_size_));
    for (const auto& [offset, bytes] : std::span(undo_log_).first(overwritten_)) {
        if (offset < old_size_)
            file_.write_at(offset, byte_span(bytes).first(std::min<file_offset>(bytes.size(), old_size_ - offset)));
    }
    static_cast<void>(file_.sync());
}

} // namespace zq
