#include "sys/terminal/terminal_mode.h"

#include "sys/command.h"
#include "sys/terminal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr std::array deadly_signals{SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2,
                                    SIGXCPU, SIGILL, SIGABRT, SIGFPE,  SIGBUS,  SIGSEGV, SIGTRAP};

// Signal handlers read these, so the plain ones change only while `in_raw_mode` is false.
termios users_mode;
std::string screen_leave_sequence;
std::array<struct sigaction, NSIG> previous_actions;
std::atomic<bool> in_raw_mode = false;
std::atomic<bool> disturbed = false;

void restore_and_die(int signal) {
    sys_stop_commands();
    sys_restore_terminal();
    sigaction(signal, &previous_actions[signal], nullptr);
    raise(signal);
}

void restore_and_stop(int) {
    const int interrupted_errno = errno;
    sys_restore_terminal();
    raise(SIGSTOP);
    errno = interrupted_errno;
}

void note_disturbance(int) {
    disturbed = true;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    struct sigaction previous {};
    sigaction(signal, nullptr, &previous);

    // An ignored signal would give the terminal back and then leave the program running on it.
    if (previous.sa_handler == handler || (previous.sa_handler == SIG_IGN && handler != note_disturbance))
        return;
    previous_actions[signal] = previous;
    sigaction(signal, &action, nullptr);
}

// Without a stack of its own, no handler could run after a stack overflow.
void provide_signal_stack() {
    constexpr std::size_t stack_size = 64 * 1024;
    static std::array<char, stack_size> memory;
    stack_t stack{};
    if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE) != 0) {
        stack = {.ss_sp = memory.data(), .ss_flags = 0, .ss_size = memory.size()};
        sigaltstack(&stack, nullptr);
    }
}

} // namespace

void guard_terminal_mode() {
    tcgetattr(STDIN_FILENO, &users_mode);
    provide_signal_stack();
    for (const int signal : deadly_signals)
        handle(signal, restore_and_die);
    handle(SIGTSTP, restore_and_stop);
    handle(SIGCONT, note_disturbance);
    handle(SIGWINCH, note_disturbance);
}

void enter_raw_mode(std::string leave_sequence) {
    if (!in_raw_mode)
        screen_leave_sequence = std::move(leave_sequence);
    termios mode = users_mode;
    cfmakeraw(&mode);
    in_raw_mode = true;
    tcsetattr(STDIN_FILENO, TCSADRAIN, &mode);
}

void sys_restore_terminal() {
    if (!in_raw_mode.exchange(false))
        return;
    // Nothing more can be done for a terminal that does not take the sequence.
    [[maybe_unused]] const auto written =
        write(STDOUT_FILENO, screen_leave_sequence.data(), screen_leave_sequence.size());
    tcsetattr(STDIN_FILENO, TCSANOW, &users_mode);
}

bool take_screen_disturbance() {
    return disturbed.exchange(false);
}

void exit_for_lost_terminal() {
    sys_stop_commands();
    sys_restore_terminal();
    std::_Exit(EXIT_FAILURE);
}

} // namespace zq
