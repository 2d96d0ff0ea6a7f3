#pragma once
// The commands that choose and close windows, and those about the program as a whole.

namespace zq {

class zq_app;
class zq_window;

void select_mode(zq_app& app);
void select_window(zq_app& app);

// Unless the window objects, or is null.
void close_window(zq_app& app, zq_window* window);

void quit_if_windows_agree(zq_app& app);
void show_about_box();

} // namespace zq
