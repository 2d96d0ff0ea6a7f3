/*
 * Replaces the memory probe with one that holds what is in use against a limit, and puts
 * sys_can_allocate back at the end. The limit is shared, so budgets can't be nested.
 */
#include "support/memory_budget.h"

#include "core/out_of_memory.h"
#include "sys/memory.h"

#include <malloc.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#define ZQ_TEST_HEAP_FROM_SANITIZER
#endif
#endif

namespace zq::test {
namespace {

std::size_t limit = 0;

bool within_budget(std::size_t bytes) {
    return heap_in_use() + bytes <= limit;
}

} // namespace

std::size_t heap_in_use() {
#ifdef ZQ_TEST_HEAP_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes() + sys_bulk_in_use();
#else
    // hblkhd adds the blocks that malloc mapped on their own, which uordblks leaves out.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd + sys_bulk_in_use();
#endif
}

memory_budget::memory_budget(std::size_t more) {
    limit = heap_in_use() + memory_headroom + more;
    set_memory_probe(within_budget);
}

memory_budget::~memory_budget() {
    set_memory_probe(sys_can_allocate);
}

} // namespace zq::test
