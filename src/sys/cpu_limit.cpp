/*
 * Measures the calling thread's processor time and runs a callback under a limit on it. A
 * per-thread timer sends SIGVTALRM to the thread that created it, and the handler jumps back to
 * the sigsetjmp in run_until_timer_expires, which then reports false. The jump buffer and the
 * running flag are shared by the whole process, so only one limited run may be under way at a
 * time.
 */
#include "sys/cpu_limit.h"

#include <csetjmp>
#include <csignal>
#include <ctime>
#include <unistd.h>

namespace zq {
namespace {

constexpr int limit_signal = SIGVTALRM;

sigjmp_buf way_out;
volatile std::sig_atomic_t work_is_running = 0;

void cut_off_work(int) {
    // A signal that comes after the work has returned is ignored, since the jump would lead into a
    // finished call.
    if (work_is_running)
        siglongjmp(way_out, 1);
}

bool create_timer(timer_t& timer) {
    struct sigaction action {};
    action.sa_handler = cut_off_work;
    action.sa_flags = SA_NODEFER; // the jump then has no signal mask to restore

    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = limit_signal;
    event._sigev_un._tid = gettid();
    return sigaction(limit_signal, &action, nullptr) == 0 && timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer) == 0;
}

bool run_until_timer_expires(timer_t timer, const itimerspec& setting, const std::function<void()>& work) {
    if (sigsetjmp(way_out, 0) != 0)
        return false;
    work_is_running = 1;
    if (timer_settime(timer, 0, &setting, nullptr) != 0)
        return false;
    work();
    work_is_running = 0;
    return true;
}

} // namespace

std::chrono::nanoseconds sys_cpu_time() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

bool sys_run_with_cpu_limit(std::chrono::nanoseconds limit, const std::function<void()>& work) {
    timer_t timer{};
    if (!create_timer(timer))
        return false;
    // tv_nsec must lie between 0 and 999,999,999, so 1.5 s becomes 1 s and 500,000,000 ns.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(limit);
    const itimerspec setting{.it_value = {.tv_sec = seconds.count(), .tv_nsec = (limit - seconds).count()}};
    const bool finished = run_until_timer_expires(timer, setting, work);
    // The jump skips the reset after the work, so a run that was cut off arrives here with the
    // flag still set.
    work_is_running = 0;
    timer_delete(timer);
    return finished;
}

} // namespace zq
