/*
 * Serves small reads from blocks of 0x4000 bytes, each block of the file having one possible slot.
 * A counter shared by all caches tells that files may have changed. A cache that finds it moved
 * raises its own generation, which makes all its blocks stale without touching them.
 */
#include "core/streams/block_cache.h"

#include <algorithm>

namespace zq {
namespace {

// How often files have, or may have, changed.
std::uint64_t change_count = 0;

} // namespace

void forget_cached_file_data() {
    ++change_count;
}

transfer block_cache::read_at(file_offset offset, mutable_byte_span buffer) {
    if (buffer.size() >= direct_read_size)
        return file_.read_at(offset, buffer);

    drop_if_stale();
    transfer result;
    while (result.count < buffer.size() && result.error == 0) {
        const file_offset position = offset + result.count;
        const std::size_t inside = position % block_size;
        block& slot = slot_for(position - inside);
        if (!holds(slot, position - inside))
            result.error = fill(slot, position - inside);
        // The position lies past what the block holds, at the end of the file or after a failed
        // fill. Otherwise a read may cross blocks: 10 bytes at 16380 take 4 from the first and 6
        // from the next.
        if (inside >= slot.bytes.size())
            break;
        const std::size_t count = std::min(buffer.size() - result.count, slot.bytes.size() - inside);
        std::copy_n(slot.bytes.data() + inside, count, buffer.data() + result.count);
        result.count += count;
    }
    return result;
}

transfer block_cache::write_at(file_offset offset, byte_span data) {
    // This has to come before the write: size() also drops stale blocks, so setting
    // `changes_seen_` below skips no change but this write's own.
    const bool keeps_size = offset + data.size() <= size();
    const transfer result = file_.write_at(offset, data);
    forget_cached_file_data();
    // After a failed or growing write the counter stays ahead, and the next read drops the blocks
    // and the size.
    if (keeps_size && result.error == 0) {
        patch(offset, data);
        changes_seen_ = change_count;
    }
    return result;
}

int block_cache::resize(file_offset size) {
    forget_cached_file_data();
    return file_.resize(size);
}

file_offset block_cache::size() {
    drop_if_stale();
    if (!size_)
        size_ = file_.size();
    return *size_;
}

bool block_cache::holds(const block& slot, file_offset start) const {
    return slot.generation == generation_ && slot.start == start;
}

int block_cache::fill(block& slot, file_offset start) {
    slot.bytes.resize(block_size);
    const transfer result = file_.read_at(start, slot.bytes);
    slot.bytes.resize(result.count);
    slot.start = start;
    // Generations start at 1 and only rise, so 0 matches none and the block is read again next
    // time.
    slot.generation = result.error ? 0 : generation_;
    return result.error;
}

void block_cache::patch(file_offset offset, byte_span data) {
    while (!data.empty()) {
        const std::size_t inside = offset % block_size;
        const std::size_t count = std::min(data.size(), block_size - inside);
        if (block& slot = slot_for(offset - inside); holds(slot, offset - inside)) {
            // A block too short for the new bytes is dropped, not lengthened.
            if (inside + count <= slot.bytes.size())
                std::copy_n(data.data(), count, slot.bytes.data() + inside);
            else
                slot.generation = 0;
        }
        offset += count;
        data = data.subspan(count);
    }
}

void block_cache::drop_if_stale() {
    if (changes_seen_ == change_count)
        return;
    changes_seen_ = change_count;
    ++generation_;
    size_.reset();
}

} // namespace zq
