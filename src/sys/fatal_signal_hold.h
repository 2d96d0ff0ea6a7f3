#pragma once
// Keeps the signals by which others end the program waiting while a file is half written, so that it ends whole.

#include <csignal>

namespace zq {

// While one lives, such a signal waits; it takes effect when the last hold ends. A fault of the program's own, such
// as SIGSEGV, can't wait and is not held.
class fatal_signal_hold {
public:
    fatal_signal_hold();
    ~fatal_signal_hold();
    fatal_signal_hold(const fatal_signal_hold&) = delete;
    fatal_signal_hold& operator=(const fatal_signal_hold&) = delete;

private:
    sigset_t previous_;
};

} // namespace zq
