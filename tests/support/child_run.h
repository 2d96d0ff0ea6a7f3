#pragma once
// Running a part of a test in a process of its own, which may change what the test process must keep.

#include <functional>
#include <string>

namespace zq::test {

// Runs `prepare`, then `action`, in a child process, and answers what `action` answered, which must lie in 0 to 253.
// Throws, saying `setting` could not be made, when `prepare` answers false.
int run_in_child(const std::function<bool()>& prepare, const std::function<int()>& action, const std::string& setting);

} // namespace zq::test
