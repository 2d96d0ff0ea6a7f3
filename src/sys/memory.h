#pragma once
// How much more memory the host would give, and memory mapped from it for bulk data.

#include <cstddef>

namespace zq {

// Whether `bytes` more could be allocated now, from what the allocator holds free and from what the address-space
// limit and the system's commit limit would still grant. Nothing is kept.
[[nodiscard]] bool sys_can_allocate(std::size_t bytes);

// The large pages of x86-64, and of AArch64 with 4 KiB pages. Elsewhere aligning to them only costs address space.
inline constexpr std::size_t sys_large_page_size = std::size_t{2} << 20;

// Memory for data that is filled all through, such as the pages of an edited file: mapped from the host at once, and
// backed with large pages where the host has them, so that filling it costs few faults. It reads as zeros. Null when
// the host has none to give.
[[nodiscard]] void* sys_map_bulk(std::size_t bytes);
void sys_unmap_bulk(void* memory, std::size_t bytes);

// How much of it is mapped now.
[[nodiscard]] std::size_t sys_bulk_in_use();

} // namespace zq
