#pragma once
// The menus that are always in the menu bar.

namespace zq {

class zq_menu;

// Also reserves the place after them for a window's local menu.
void fill_main_menu(zq_menu& bar);

} // namespace zq
