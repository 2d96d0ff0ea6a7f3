#include "sys/fatal_signal_hold.h"

#include <array>

namespace zq {
namespace {

// Those that another process or the terminal sends, or the kernel for a limit that was reached.
constexpr std::array held_signals{SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU};

sigset_t held_set() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : held_signals)
        sigaddset(&set, signal);
    return set;
}

} // namespace

// A blocked signal stays pending and is delivered as soon as the mask that the first hold found is back.
fatal_signal_hold::fatal_signal_hold() {
    const sigset_t set = held_set();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
}

fatal_signal_hold::~fatal_signal_hold() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

} // namespace zq
