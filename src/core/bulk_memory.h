#pragma once
// A memory resource for buffers that are filled all through and come in numbers, such as the pages of an edited file.

#include <memory_resource>

namespace zq {

// Each allocation is a mapping of its own from the host, backed with large pages where the host has them: use it below
// a pool, which cuts many buffers from each. A mapping that fails is handled as a failed `new` is, by the new handler,
// so that an operation that may run out of memory stops the same way whichever memory it ran out of.
[[nodiscard]] std::pmr::memory_resource* bulk_memory();

} // namespace zq
