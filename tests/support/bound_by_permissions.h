#pragma once
// The superuser, as whom the tests run, reading and writing files as an ordinary user must: only where their
// permissions allow it.

#include <functional>

namespace zq::test {

// Runs `action` in a process of its own whose rights no longer override the permissions of files, and answers what
// it answered, which must lie in 0 to 253. It may still act as another user (support/other_user.h).
int run_bound_by_permissions(const std::function<int()>& action);

} // namespace zq::test
