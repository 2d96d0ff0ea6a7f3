#pragma once
// Which function carries out which of the application's commands. A new command is one line in commands.cpp.

#include "ui/message.h"

namespace zq {

class zq_app;

// For the few messages that the application sees before the focused view; clears those that go no further.
void intercept_command(zq_app& app, view_msg& msg);

// For what the views left unhandled; false when it is no command of the application.
bool run_command(zq_app& app, const view_msg& msg);

} // namespace zq
