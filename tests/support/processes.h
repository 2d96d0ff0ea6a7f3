#pragma once
// Looking at the processes that a test had the program start.

#include <vector>

namespace zq::test {

// A process that nobody has waited for yet counts as ended.
bool has_ended(int process);
// Whether every process of the group has ended.
bool group_has_ended(int group);
// Those that it has started and not waited for yet.
std::vector<int> children_of(int process);

} // namespace zq::test
