#pragma once
// The window that shows the log.

namespace zq {

class zq_app;

// Only focuses the window when it is open already.
void open_log_window(zq_app& app);

// Scrolls the window, if there is one, to the newest line.
void notify_log_window(zq_app& app);

} // namespace zq
