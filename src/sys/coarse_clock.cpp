#include "sys/coarse_clock.h"

#include <ctime>

namespace zq {

coarse_clock::time_point coarse_clock::now() noexcept {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
}

} // namespace zq
