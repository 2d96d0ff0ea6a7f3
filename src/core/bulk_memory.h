#pragma once
// A memory resource for buffers that are filled all through and come in numbers, such as the pages of an edited file.

#include <cstdint>
#include <memory_resource>
#include <utility>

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

// Bytes from a memory resource, left as it gives them: for a buffer that is filled as soon as it is made, which
// filling with zeros first would only make touch twice.
class unfilled_bytes {
public:
    unfilled_bytes(std::size_t size, std::pmr::memory_resource* memory)
        : memory_(memory), data_(static_cast<std::uint8_t*>(memory->allocate(size, 1))), size_(size) {}
    ~unfilled_bytes() {
        if (data_)
            memory_->deallocate(data_, size_, 1);
    }
    unfilled_bytes(unfilled_bytes&& other) noexcept
        : memory_(other.memory_), data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    unfilled_bytes(const unfilled_bytes&) = delete;
    unfilled_bytes& operator=(const unfilled_bytes&) = delete;
    unfilled_bytes& operator=(unfilled_bytes&&) = delete;

    [[nodiscard]] std::uint8_t* data() const { return data_; }
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::uint8_t* begin() const { return data_; }
    [[nodiscard]] std::uint8_t* end() const { return data_ + size_; }
    std::uint8_t& operator[](std::size_t index) const { return data_[index]; }

private:
    std::pmr::memory_resource* memory_;
    std::uint8_t* data_;
    std::size_t size_;
};

} // namespace zq
