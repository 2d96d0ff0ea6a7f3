#pragma once
// Calling library code whose running time a hostile input can drive up without bound.

#include <chrono>
#include <functional>

namespace zq {

// The processor time that this thread has used so far.
std::chrono::nanoseconds sys_cpu_time();

// Runs `work`, and answers false when it was cut off for using more processor time than `limit`, or could not be timed.
// It is cut off wherever it happens to be, so it must not allocate, lock, throw or hold anything that needs releasing.
[[nodiscard]] bool sys_run_with_cpu_limit(std::chrono::nanoseconds limit, const std::function<void()>& work);

} // namespace zq
