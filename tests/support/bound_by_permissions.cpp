#include "support/bound_by_permissions.h"

#include "support/child_run.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zq::test {
namespace {

constexpr int capability_words = 2; // of the 64-bit version of the interface

constexpr std::uint32_t bit_of(int capability) {
    return 1U << (capability % 32);
}

// Without a library for it: the two calls are all that is needed.
bool drop_overriding_rights() {
    __user_cap_header_struct header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
    __user_cap_data_struct rights[capability_words]{};
    if (::syscall(SYS_capget, &header, rights) != 0)
        return false;
    static_assert(CAP_DAC_OVERRIDE < 32 && CAP_DAC_READ_SEARCH < 32);
    rights[0].effective &= ~(bit_of(CAP_DAC_OVERRIDE) | bit_of(CAP_DAC_READ_SEARCH));
    return ::syscall(SYS_capset, &header, rights) == 0;
}

} // namespace

int run_bound_by_permissions(const std::function<int()>& action) {
    return run_in_child(drop_overriding_rights, action, "bound by permissions");
}

} // namespace zq::test
