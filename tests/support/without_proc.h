#pragma once
// A host without /proc, as chroots, containers and sandboxes often are.

#include <functional>

namespace zq::test {

// Runs `action` in a process of its own, in a mount namespace of its own where an empty file system hides /proc,
// and answers what it answered, which must lie in 0 to 253. Needs the superuser.
int run_without_proc(const std::function<int()>& action);

} // namespace zq::test
