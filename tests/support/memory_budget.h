#pragma once
// Leaves the program only a little more memory than it holds, as a lowered limit on its address space would, for the
// look that each operation takes before a step. The allocations themselves are not limited.

#include <cstddef>

namespace zq::test {

// What the program holds from the allocator now.
std::size_t heap_in_use();

// For as long as it lives, `more` bytes beyond what is in use when it begins, and beyond the headroom that an operation
// leaves to the program when it stops, can be had.
class memory_budget {
public:
    explicit memory_budget(std::size_t more);
    memory_budget(const memory_budget&) = delete;
    memory_budget& operator=(const memory_budget&) = delete;
    ~memory_budget();
};

} // namespace zq::test
