#pragma once
// The one window that shows the built-in help or another info document.

#include <string_view>

namespace zq {

class zq_app;

// When the window is open already, it only gets the focus.
void open_help(zq_app& app, std::string_view info_file, std::string_view node);
void open_help_top(zq_app& app);
void ask_and_open_info_file(zq_app& app);

} // namespace zq
