#include "support/other_user.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {
namespace {

// Any other answer of the child is the action's.
constexpr int could_not_switch = 255;
constexpr int action_threw = 254;

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno) + " (the tests must run as the superuser)");
}

} // namespace

void give_to_other_user(const std::string& path) {
    if (::lchown(path.c_str(), other_user, other_user) != 0)
        fail("cannot give " + path + " to another user");
}

int run_as_other_user(const std::function<int()>& action) {
    const pid_t child = ::fork();
    if (child < 0)
        fail("cannot start a process");
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(other_user, other_user, other_user) != 0 ||
            ::setresuid(other_user, other_user, other_user) != 0)
            ::_exit(could_not_switch);
        try {
            ::_exit(action());
        } catch (...) {
            ::_exit(action_threw);
        }
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            fail("cannot wait for a process");
    if (!WIFEXITED(status))
        throw std::runtime_error("the process acting as another user ended abnormally");
    if (WEXITSTATUS(status) == could_not_switch)
        throw std::runtime_error("cannot act as another user (the tests must run as the superuser)");
    if (WEXITSTATUS(status) == action_threw)
        throw std::runtime_error("what was done as another user threw");
    return WEXITSTATUS(status);
}

} // namespace zq::test
