#pragma once
// The one window that shows what a shell command wrote.

#include <string>

namespace zq {

class zq_app;

// When the window is open already, it only gets the focus and the command is not run.
void open_terminal(zq_app& app, const std::string& command);
void ask_and_execute(zq_app& app);

} // namespace zq
