/*
 * Forks a child that prepares itself and runs the action, and brings the action's answer back as
 * the child's exit status. Two statuses are reserved for failures, which the parent turns into
 * exceptions.
 */
#include "support/child_run.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

// Any other answer of the child is the action's.
constexpr int could_not_prepare = 255;
constexpr int action_threw = 254;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

int run_in_child(const std::function<bool()>& prepare, const std::function<int()>& action, const std::string& setting) {
    const pid_t child = ::fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0) {
        if (!prepare())
            ::_exit(could_not_prepare);
        // An exception must not leave this block, or the child would go on as a second copy of the
        // test process. `_exit` also skips the exit handlers and stream buffers inherited from the
        // parent.
        try {
            ::_exit(action());
        } catch (...) {
            ::_exit(action_threw);
        }
    }
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            fail("cannot wait for a process");
    if (!WIFEXITED(status))
        throw std::runtime_error("the process " + setting + " ended abnormally");
    if (WEXITSTATUS(status) == could_not_prepare)
        throw std::runtime_error("cannot run " + setting + " (the tests must run as the superuser)");
    if (WEXITSTATUS(status) == action_threw)
        throw std::runtime_error("what was run " + setting + " threw");
    return WEXITSTATUS(status);
}

} // namespace zq::test
