/*
 * Polls a condition until it holds or the time is up.
 */
#include "support/waiting.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace zq::test {
namespace {

using namespace std::chrono_literals;

constexpr auto patience = 60s;
constexpr auto poll_interval = 5ms;

} // namespace

void wait_until(const std::function<bool()>& condition, std::string_view what,
                const std::function<std::string()>& details) {
    // The steady clock isn't moved by changes to the system time. A condition that already holds
    // returns without a sleep, as it is tested before the deadline.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("waited in vain for " + std::string(what) + (details ? "\n" + details() : ""));
        std::this_thread::sleep_for(poll_interval);
    }
}

} // namespace zq::test
