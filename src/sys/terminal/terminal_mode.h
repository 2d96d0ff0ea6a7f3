#pragma once
// Switching the real terminal between the user's mode and ours, with the signals that make it necessary.

#include <string>

namespace zq {

// Remembers the terminal's present mode and, from now on, goes back to it before any signal ends or stops the
// program. `leave_sequence` is what must be sent to the terminal to give its screen back.
void guard_terminal_mode(std::string leave_sequence);

// Every key becomes input, at once and without echo. Undone by `sys_restore_terminal`.
void enter_raw_mode();

// Whether the program was continued or the window resized since the last call.
bool take_screen_disturbance();

[[noreturn]] void exit_for_lost_terminal();

} // namespace zq
