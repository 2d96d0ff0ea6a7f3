#include "sys/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <limits>

namespace zq {
namespace {

std::size_t bulk_in_use = 0;

std::size_t mapped_length(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// The mapping is never touched, so it costs no more than the accounting; it is counted as writable private memory,
// which is what an allocation asks for.
bool can_map(std::size_t bytes) {
    if (bytes == 0)
        return true;
    void* const mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return false;
    munmap(mapped, bytes);
    return true;
}

} // namespace

// Memory that the program has freed stays in its address space, where only the allocator can use it again.
bool sys_can_allocate(std::size_t bytes) {
    if (can_map(bytes))
        return true;
    const std::size_t reusable = mallinfo2().fordblks;
    return bytes <= reusable || can_map(bytes - reusable);
}

// A large page must begin at a multiple of its size, so more is mapped than asked for and what lies outside the
// aligned part is given back at once. Where even that much more can't be had, the mapping is taken unaligned.
void* sys_map_bulk(std::size_t bytes) {
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - 2 * sys_large_page_size)
        return nullptr;
    const std::size_t length = mapped_length(bytes);
    auto* start = static_cast<std::uint8_t*>(
        mmap(nullptr, length + sys_large_page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    std::uint8_t* aligned = start;
    if (start != MAP_FAILED) {
        const std::size_t before = -reinterpret_cast<std::uintptr_t>(start) & (sys_large_page_size - 1);
        aligned = start + before;
        if (before != 0)
            munmap(start, before);
        munmap(aligned + length, sys_large_page_size - before);
    } else {
        aligned = static_cast<std::uint8_t*>(
            mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        if (aligned == MAP_FAILED)
            return nullptr;
    }
    // Only a hint: a host without large pages, or with them switched off, says no and maps small ones.
    madvise(aligned, length, MADV_HUGEPAGE);
    bulk_in_use += length;
    return aligned;
}

void sys_unmap_bulk(void* memory, std::size_t bytes) {
    const std::size_t length = mapped_length(bytes);
    munmap(memory, length);
    bulk_in_use -= length;
}

std::size_t sys_bulk_in_use() {
    return bulk_in_use;
}

} // namespace zq
