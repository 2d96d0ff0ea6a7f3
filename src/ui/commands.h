#pragma once
// The commands that menus, keys and views exchange. A command that only one kind of view knows is declared beside it.

#include "ui/message.h"

namespace zq {

constexpr msg_id command_id(std::uint32_t number) {
    constexpr msg_id command_bit = 0x80000000;
    return command_bit + number;
}

// Files
constexpr msg_id cmd_quit = command_id(0x64);
constexpr msg_id cmd_about = command_id(0x65);
constexpr msg_id cmd_open = command_id(0x66);
constexpr msg_id cmd_new = command_id(0x67);
constexpr msg_id cmd_save = command_id(0x68);
constexpr msg_id cmd_save_as = command_id(0x69);
constexpr msg_id cmd_execute = command_id(0x6a);

// Editing and the clipboard
constexpr msg_id cmd_cut = command_id(0x78);
constexpr msg_id cmd_delete = command_id(0x79);
constexpr msg_id cmd_copy = command_id(0x7a);
constexpr msg_id cmd_paste = command_id(0x7b);
constexpr msg_id cmd_show_clipboard = command_id(0x7c);
constexpr msg_id cmd_clear_clipboard = command_id(0x7d);
constexpr msg_id cmd_copy_from_file = command_id(0x7e);
constexpr msg_id cmd_paste_into_file = command_id(0x7f);
constexpr msg_id cmd_copy_from_system_clipboard = command_id(0x80);
constexpr msg_id cmd_paste_into_system_clipboard = command_id(0x81);

// Windows
constexpr msg_id cmd_size_move = command_id(0x8c);
constexpr msg_id cmd_next_drag_mode = command_id(0x8d);
constexpr msg_id cmd_close_window = command_id(0x8e);

// Projects
constexpr msg_id cmd_open_project = command_id(0xa0);
constexpr msg_id cmd_close_project = command_id(0xa1);
constexpr msg_id cmd_add_project_item = command_id(0xa2);
constexpr msg_id cmd_remove_project_item = command_id(0xa3);

// Dialogs and single windows of the application
constexpr msg_id cmd_evaluate = command_id(0xb4);
constexpr msg_id cmd_select_mode = command_id(0xb5);
constexpr msg_id cmd_window_list = command_id(0xb6);
constexpr msg_id cmd_log_window = command_id(0xb7);
constexpr msg_id cmd_help_contents = command_id(0xb8);
constexpr msg_id cmd_options = command_id(0xb9);
constexpr msg_id cmd_project_window = command_id(0xba);
constexpr msg_id cmd_open_info_file = command_id(0xbb);

// File windows
constexpr msg_id cmd_undo_follow_link = command_id(0xbe);
constexpr msg_id cmd_save_state = command_id(0xc8);

// Format viewers
constexpr msg_id cmd_view_mode_entered = command_id(0x3e8);
constexpr msg_id cmd_edit_mode_entered = command_id(0x3e9);
constexpr msg_id cmd_view_mode = command_id(0x3ea); // data1: the file
constexpr msg_id cmd_edit_mode = command_id(0x3eb); // data1: the file
constexpr msg_id cmd_goto = command_id(0x3ec);
constexpr msg_id cmd_search = command_id(0x3ed);
constexpr msg_id cmd_replace = command_id(0x3ee);
constexpr msg_id cmd_block_operations = command_id(0x3ef);
constexpr msg_id cmd_resize = command_id(0x3f0);
constexpr msg_id cmd_truncate_file = command_id(0x3f1); // data1: the file; data2: the new size
constexpr msg_id cmd_extend_file = command_id(0x3f2);   // data1: the file; data2: the new size

} // namespace zq
