#pragma once
// A memory resource for buffers that are filled all through and come in numbers, such as the pages of an edited file.

#include <memory_resource>

namespace zq {

// Each allocation is a mapping of its own from the host, backed with large pages where the host has them: use it below
// a pool, which cuts many buffers from each. A mapping that fails is handled as a failed `new` is, by the new handler,
// so that an operation that may run out of memory stops the same way whichever memory it ran out of.
[[nodiscard]] std::pmr::memory_resource* bulk_memory();

// One piece of bulk memory, which goes back to the host with its owner.
class bulk_block {
public:
    explicit bulk_block(std::size_t size) : start_(bulk_memory()->allocate(size)), size_(size) {}
    ~bulk_block() { bulk_memory()->deallocate(start_, size_); }
    bulk_block(const bulk_block&) = delete;
    bulk_block& operator=(const bulk_block&) = delete;

    [[nodiscard]] void* data() const { return start_; }
    [[nodiscard]] std::size_t size() const { return size_; }

private:
    void* start_;
    std::size_t size_;
};

} // namespace zq
