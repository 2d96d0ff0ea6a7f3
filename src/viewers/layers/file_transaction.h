#pragma once
// Changes to a file, made in place, that can be taken back when one of them fails.

#include "core/bulk_memory.h"
#include "core/streams/streamfile.h"
#include "sys/fatal_signal_hold.h"
#include "viewers/layers/changed_bytes.h"

#include <memory_resource>
#include <optional>
#include <vector>

namespace zq {

// Bytes of the file as edited, and which of them are changed.
struct edited_bytes {
    file_offset offset;
    byte_span bytes;
    const changed_bytes& changed;
};

// Operations answer 0 or an error number. Signals that would end the program wait until the transaction is over.
class file_transaction {
public:
    explicit file_transaction(zq_streamfile& file);

    // Does nothing to a file that is long enough.
    [[nodiscard]] int grow_to(file_offset size);

    // Reads what [offset, offset + length) holds of the file as it was when the transaction began, and keeps it to be
    // put back. Answers 0 with the bytes read in `old`.
    [[nodiscard]] int keep_old(file_offset offset, std::size_t length, byte_span& old);
    // Takes the memory for `bytes` of what keep_old reads at once, so that keeping them takes no more than they fill.
    void reserve_old(std::size_t bytes);
    // The file's size when the transaction began: keep_old reads nothing beyond it.
    [[nodiscard]] file_offset old_size() const { return old_size_; }

    // Writes those bytes of the stretches that are marked as changed, with one write for all: the stretches follow each
    // other without a gap, and `old` is what keep_old read from the first one on. The unchanged bytes between changed
    // ones are written as they were read.
    [[nodiscard]] int write_changes(std::span<const edited_bytes> stretches, byte_span old);

    // Writes `bytes` as they are, over what keep_old read there. A file that has shrunk meanwhile grows to hold them.
    // The disk is let begin to take them at once.
    [[nodiscard]] int write_as_is(file_offset offset, byte_span bytes);

    // Puts the old bytes and the old size back where a write or growing has changed them, as far as the file lets it.
    void roll_back();

private:
    struct overwritten {
        file_offset offset;
        byte_span bytes; // in `undo_memory_`
    };

    fatal_signal_hold hold_;
    zq_streamfile& file_;
    file_offset old_size_;
    std::optional<bulk_block> reserved_;
    std::optional<std::pmr::monotonic_buffer_resource> undo_memory_; // cut from what was reserved, if anything was
    std::vector<overwritten> undo_log_;
    std::size_t overwritten_ = 0; // of the undo log's entries, those that a write has begun to write over
    bool grown_ = false;
    byte_vector merged_; // what is written, kept for the next write
};

} // namespace zq
