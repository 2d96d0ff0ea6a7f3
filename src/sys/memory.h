#pragma once
// How much more memory the host would give.

#include <cstddef>

namespace zq {

// Whether `bytes` more could be allocated now, from what the allocator holds free and from what the address-space
// limit and the system's commit limit would still grant. Nothing is kept.
[[nodiscard]] bool sys_can_allocate(std::size_t bytes);

} // namespace zq
