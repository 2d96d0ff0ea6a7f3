#pragma once
// A steady clock that is exact to a few milliseconds and costs a fraction of the precise one to read, for work that
// asks the time at every step.

#include <chrono>

namespace zq {

struct coarse_clock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<coarse_clock>;
    static constexpr bool is_steady = true;

    static time_point now() noexcept;
};

} // namespace zq
