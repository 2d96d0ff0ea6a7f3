#pragma once
// Switching the real terminal between the user's mode and ours, with the signals that make it necessary.

#include <string>

namespace zq {

// Remembers the terminal's present mode and, from now on, goes back to it before any signal ends or stops the
// program.
void guard_terminal_mode();

// Every key becomes input, at once and without echo. Undone by `sys_restore_terminal`, which sends
// `leave_sequence` to give the screen back.
void enter_raw_mode(std::string leave_sequence);

// Whether the program was continued or the window resized since the last call.
bool take_screen_disturbance();

[[noreturn]] void exit_for_lost_terminal();

} // namespace zq
