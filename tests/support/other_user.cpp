/*
 * Gives files to a second user and runs actions in a child process that has taken on that user's
 * identity.
 */
#include "support/other_user.h"

#include "support/child_run.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <grp.h>
#include <unistd.h>

namespace zq::test {

void give_to_other_user(const std::string& path) {
    if (::lchown(path.c_str(), other_user, other_user) != 0)
        throw std::runtime_error("cannot give " + path + " to another user: " + std::strerror(errno) +
                                 " (the tests must run as the superuser)");
}

int run_as_other_user(const std::function<int()>& action) {
    // The user comes last, since without the superuser's rights the groups could no longer be
    // changed. Setting the saved ids too leaves no way back.
    const auto become_other_user = [] {
        return ::setgroups(0, nullptr) == 0 && ::setresgid(other_user, other_user, other_user) == 0 &&
               ::setresuid(other_user, other_user, other_user) == 0;
    };
    return run_in_child(become_other_user, action, "as another user");
}

} // namespace zq::test
