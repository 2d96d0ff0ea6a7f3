#pragma once
// Keeps blocks of a host file in memory, so that small reads cost no system call.

#include "core/bytes.h"
#include "sys/descriptor.h"

#include <optional>

namespace zq {

// Makes every cache read its file afresh. Other programs may change a file at any time, so this is called for each key.
void forget_cached_file_data();

// A write through one cache keeps that cache true and empties all others: they may be on the same file.
class block_cache {
public:
    explicit block_cache(const descriptor& file) : file_(file) {}

    transfer read_at(file_offset offset, mutable_byte_span buffer);
    transfer write_at(file_offset offset, byte_span data);
    int resize(file_offset size);
    file_offset size();

private:
    static constexpr std::size_t block_size = 0x4000;
    static constexpr std::size_t block_count = 1024;
    // A read this long goes to the file at once: a block would save it little, and cost it a copy.
    static constexpr std::size_t direct_read_size = block_size / 2;

    struct block {
        file_offset start = 0;
        std::uint64_t generation = 0;
        byte_vector bytes; // short at the end of the file
    };

    block& slot_for(file_offset start) { return blocks_[start / block_size % block_count]; }
    bool holds(const block& slot, file_offset start) const;
    int fill(block& slot, file_offset start);
    void patch(file_offset offset, byte_span data);
    void drop_if_stale();

    const descriptor& file_;
    std::vector<block> blocks_ = std::vector<block>(block_count);
    std::optional<file_offset> size_;
    std::uint64_t generation_ = 1; // a block of an earlier generation is stale
    std::uint64_t changes_seen_ = 0;
};

} // namespace zq
