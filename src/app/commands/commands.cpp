#include "app/commands/commands.h"

#include "app/application.h"
#include "app/browser/file_manager.h"
#include "app/commands/clipboard_commands.h"
#include "app/commands/file_commands.h"
#include "app/commands/project_commands.h"
#include "app/commands/window_commands.h"
#include "app/project/project_window.h"
#include "app/windows/help_window.h"
#include "app/windows/log_window.h"
#include "app/windows/terminal_window.h"
#include "ui/commands.h"
#include "viewers/evaluate_dialog.h"

namespace zq {

void intercept_command(zq_app& app, view_msg& msg) {
    switch (msg.msg) {
    case cmd_save:
        if (current_file_has_name(app))
            return;
        [[fallthrough]];
    case cmd_save_as: save_current_file_as(app); break;
    case msg_close_window: close_window(app, msg.data1.object<zq_window>()); break;
    default: return;
    }
    clear_msg(msg);
}

bool run_command(zq_app& app, const view_msg& msg) {
    switch (msg.msg) {
    case cmd_quit: quit_if_windows_agree(app); break;
    case cmd_about: show_about_box(); break;

    case cmd_new: ask_for_new_file(app); break;
    case cmd_open: ask_and_open_file(app); break;
    case cmd_truncate_file: ask_and_truncate(*msg.data1.file(), msg.data2.number<file_offset>()); break;
    case cmd_extend_file: ask_and_extend(*msg.data1.file(), msg.data2.number<file_offset>()); break;

    case cmd_open_project: ask_and_open_project(app); break;
    case cmd_close_project: close_project(app); break;
    case cmd_project_window: open_project_window(app); break;

    case cmd_show_clipboard: open_clipboard_window(app); break;
    case cmd_clear_clipboard: ask_and_clear_clipboard(); break;
    case cmd_copy_from_file: copy_from_file(); break;
    case cmd_paste_into_file: paste_into_file(); break;
    case cmd_copy_from_system_clipboard: copy_from_system_clipboard(); break;
    case cmd_paste_into_system_clipboard: paste_into_system_clipboard(); break;
    case cmd_evaluate: evaluate_dialog(); break;

    case cmd_close_window: send_msg(app, msg_close_window, app.windows().current_window()); break;
    case cmd_select_mode: select_mode(app); break;
    case cmd_window_list: select_window(app); break;
    case cmd_log_window: open_log_window(app); break;
    case cmd_options: open_file_manager(app, options_url); break;
    case cmd_execute: ask_and_execute(app); break;
    case cmd_help_contents: open_help_top(app); break;
    case cmd_open_info_file: ask_and_open_info_file(app); break;
    default: return false;
    }
    return true;
}

} // namespace zq
