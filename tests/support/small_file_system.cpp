#include "support/small_file_system.h"

#include "support/tools.h"

#include <sys/mount.h>

namespace zq::test {

small_file_system::small_file_system(std::uint64_t size) {
    run_tool({"mount", "-t", "tmpfs", "-o", "size=" + std::to_string(size), "tmpfs", dir_.path()});
}

small_file_system::~small_file_system() {
    // Lazily, since a process that the test started may still have a file open there.
    umount2(dir_.path().c_str(), MNT_DETACH);
}

} // namespace zq::test
