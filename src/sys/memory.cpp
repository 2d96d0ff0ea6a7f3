#include "sys/memory.h"

#include <malloc.h>
#include <sys/mman.h>

namespace zq {
namespace {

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

} // namespace zq
