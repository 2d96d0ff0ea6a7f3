#pragma once
// The commands that show the clipboard and move its content from and to files and the desktop.

namespace zq {

class zq_app;

void open_clipboard_window(zq_app& app);
void ask_and_clear_clipboard();
void copy_from_file();
void paste_into_file();
void copy_from_system_clipboard();
void paste_into_system_clipboard();

} // namespace zq
