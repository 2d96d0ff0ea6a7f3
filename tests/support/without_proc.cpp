#include "support/without_proc.h"

#include "support/child_run.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace zq::test {

int run_without_proc(const std::function<int()>& action) {
    const auto hide_proc = [] {
        struct stat self {};
        // Mounts made here must not reach the rest of the host.
        return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0 && ::stat("/proc/self", &self) != 0;
    };
    return run_in_child(hide_proc, action, "without /proc");
}

} // namespace zq::test
