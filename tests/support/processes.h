#pragma once
// Looking at the processes that a test had the program start.

#include <vector>

namespace zq::test {

// A process that nobody has waited for yet counts as ended.
bool has_ended(int process);
// Whether every process of the group has ended.
bool group_has_ended(int group);
// Whether every process of the session has ended, whatever group it was in.
bool session_has_ended(int session);
// Those that it has started and not waited for yet.
std::vector<int> children_of(int process);

// Kills what is left of a session when the test ends, so that a test that fails leaves nothing running.
class session_cleanup {
public:
    explicit session_cleanup(int session) : session_(session) {}
    ~session_cleanup();
    session_cleanup(const session_cleanup&) = delete;
    session_cleanup& operator=(const session_cleanup&) = delete;

private:
    int session_;
};

} // namespace zq::test
