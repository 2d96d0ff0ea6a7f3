/*
 * Takes each allocation straight from the host as a mapping, through one shared resource.
 */
#include "core/bulk_memory.h"

#include "sys/memory.h"

#include <new>

namespace zq {
namespace {

class bulk_resource final : public std::pmr::memory_resource {
    void* do_allocate(std::size_t bytes, std::size_t /*alignment: a mapping's start suits any*/) override {
        // Retries as `operator new` does: a handler that returns gets another try at the mapping,
        // one that throws ends the loop, and with no handler the failure becomes bad_alloc.
        for (;;) {
            if (void* const mapped = sys_map_bulk(bytes))
                return mapped;
            const std::new_handler handler = std::get_new_handler();
            if (!handler)
                throw std::bad_alloc();
            handler();
        }
    }

    void do_deallocate(void* memory, std::size_t bytes, std::size_t /*alignment*/) override {
        sys_unmap_bulk(memory, bytes);
    }

    [[nodiscard]] bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

} // namespace

std::pmr::memory_resource* bulk_memory() {
    static bulk_resource resource;
    return &resource;
}

} // namespace zq
