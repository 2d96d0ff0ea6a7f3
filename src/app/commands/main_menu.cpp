/*
 * Fills the menu bar from four constant tables, one for each menu that is there whatever window is
 * in front. The tables hold only labels, commands and shortcuts; choosing a row leads to a command
 * that is handled elsewhere.
 */
#include "app/commands/main_menu.h"

#include "ui/commands.h"
#include "ui/menus/menu_bar.h"

namespace zq {
namespace {

// A row holds its label, its command, the text of a shortcut and, in some rows, the key itself.
// Execute has both "Alt+Z" and key_alt_z, so a new shortcut has to change both fields; Open has
// only the text "F3".
constexpr menu_row file_menu[] = {
    {"~New...", cmd_new},
    {"~Open...", cmd_open, "F3"},
    {"~Save", cmd_save},
    {"Save ~As...", cmd_save_as},
    menu_separator,
    {"Open ~project...", cmd_open_project},
    {"Close p~roject", cmd_close_project},
    menu_separator,
    {"~Execute", cmd_execute, "Alt+Z", key_alt_z},
    {"~Quit", cmd_quit, "F10"},
};

constexpr menu_row edit_menu[] = {
    {"Cu~t", cmd_cut, "Shift+Del"},
    {"~Delete", cmd_delete, "Ctrl+Del"},
    {"~Copy", cmd_copy, "Ctrl+Ins"},
    {"~Paste", cmd_paste, "Shift+Ins"},
    {"~Show clipboard", cmd_show_clipboard},
    {"C~lear clipboard", cmd_clear_clipboard},
    menu_separator,
    {"Copy ~from file...", cmd_copy_from_file},
    {"Paste ~into file...", cmd_paste_into_file},
    menu_separator,
    {"Copy from Windows Clipboard", cmd_copy_from_system_clipboard},
    {"Paste into Windows Clipboard", cmd_paste_into_system_clipboard},
    menu_separator,
    {"~Evaluate...", cmd_evaluate},
};

// cmd_close_window stands in two rows because a row has room for one key: Alt+F3 in the first,
// Ctrl+W in the second.
constexpr menu_row windows_menu[] = {
    {"~Size/Move", cmd_size_move, "Alt+F5", key_alt_f5},
    {"~Close", cmd_close_window, "Alt+F3", key_alt_f3},
    {"~Close (alt)", cmd_close_window, "Ctrl+W", key_ctrl_w},
    {"~List", cmd_window_list, "Alt+0", key_alt_0},
    menu_separator,
    {"Lo~g window", cmd_log_window},
    {"~Options", cmd_options},
    {"~Project", cmd_project_window},
};

constexpr menu_row help_menu[] = {
    {"~About zq", cmd_about},
    menu_separator,
    {"~Help contents", cmd_help_contents, "F1"},
    {"~Open info file...", cmd_open_info_file},
};

} // namespace

void fill_main_menu(zq_menu& bar) {
    bar.add_menu(make<zq_context_menu>("~File", file_menu));
    bar.add_menu(make<zq_context_menu>("~Edit", edit_menu));
    bar.add_menu(make<zq_context_menu>("~Windows", windows_menu));
    bar.add_menu(make<zq_context_menu>("~Help", help_menu));
    // Has to follow the four add_menu() calls, since the reserved place comes after the menus
    // added so far.
    bar.reserve_local_menu();
}

} // namespace zq
