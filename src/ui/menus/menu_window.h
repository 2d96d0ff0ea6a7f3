#pragma once
// The pop-up window in which a menu is shown and an entry chosen.

#include "ui/menus/context_menu.h"

namespace zq {

enum class menu_result { cancelled = 0, chosen = 1, previous_menu = 100, next_menu = 101 };

// Shows the menu with its entries' left edge at column x and its frame's top at row y. The command of an entry that
// is chosen, here or in a submenu, is posted to the application.
menu_result run_menu_window(int x, int y, const zq_context_menu& menu);

// The same, moved up as far as is needed to fit the screen; true when an entry was chosen.
bool popup_context_menu(int x, int y, const zq_context_menu& menu);

} // namespace zq
