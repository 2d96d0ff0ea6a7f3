#pragma once
// The dialogs that pick a window, or one of the views in the current window. Both answer null when cancelled.

#include "app/windows/window_list.h"

namespace zq {

zq_window* choose_window(const window_list& windows, std::string_view title);
zq_view* choose_view(const window_list& windows, std::string_view title);

} // namespace zq
