#include "app/windows/terminal_window.h"

#include "app/application.h"
#include "app/windows/terminal_viewer.h"
#include "ui/input_box.h"
#include "ui/message_box.h"

namespace zq {

void open_terminal(zq_app& app, const std::string& command) {
    if (app.windows().focus_existing(app_window_type::terminal))
        return;
    command_output captured;
    if (const int error = sys_run_command(captured, command)) {
        error_box("couldn't create child-process (%d)", error);
        return;
    }
    auto window = make<zq_window>(app.windows().new_window_bounds(), "terminal", numbered_window_frame);
    window->add_vertical_scrollbar();
    add_info_line(*window);
    window->add<TerminalViewer>(window->client_area(), std::move(captured));
    app.windows().add_window(std::move(window), app_window_type::terminal);
}

void ask_and_execute(zq_app& app) {
    constexpr int max_command_length = 260;
    std::string command;
    if (input_box("execute shell command (experimental!)", "non-interactive (!) command", command, max_command_length,
                  history_id::file_name) &&
        !command.empty())
        open_terminal(app, command);
}

} // namespace zq
