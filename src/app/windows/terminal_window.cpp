/*
 * Runs a shell command to its end, then shows what it wrote in the one terminal window. The call
 * blocks, so the status line says that a command is running for as long as a notice object lives
 * around it. A window is built only if the command could be run; otherwise a message names the
 * step that failed.
 */
#include "app/windows/terminal_window.h"

#include "app/application.h"
#include "app/desktop/status_line.h"
#include "app/windows/terminal_viewer.h"
#include "sys/path.h"
#include "ui/input_box.h"
#include "ui/message_box.h"

namespace zq {
namespace {

// Nothing else is drawn while the command runs.
class command_notice {
public:
    // The flag has to be set before drawing, as this is the last chance to get it on the screen
    // before the call blocks.
    explicit command_notice(zq_app& app) : app_(app) {
        app_.status_line().show_command_running(true);
        draw_and_flush(app_);
    }
    // Only resets the flag and draws nothing itself.
    ~command_notice() { app_.status_line().show_command_running(false); }
    command_notice(const command_notice&) = delete;
    command_notice& operator=(const command_notice&) = delete;

private:
    zq_app& app_;
};

std::optional<command_failure> run_command(zq_app& app, command_output& captured, const std::string& command) {
    // Needs a name: an unnamed temporary would be destroyed before the command starts.
    const command_notice notice(app);
    return sys_run_command(captured, command, max_terminal_output);
}

std::string what_failed(const command_failure& failure) {
    const std::string reason = error_text(failure.error);
    switch (failure.failed) {
    case command_failure::step::output_file:
        return fmt_string("no temporary file for its output in %s: %s", sys_temporary_folder(), reason);
    case command_failure::step::pipe: return fmt_string("no pipe: %s", reason);
    case command_failure::step::shell: return fmt_string("/bin/sh: %s", reason);
    }
    // Reached only by a step value that the switch doesn't name.
    return reason;
}

} // namespace

void open_terminal(zq_app& app, const std::string& command) {
    // With a terminal window already open the new command isn't run at all; the old output just
    // gets the focus.
    if (app.windows().focus_existing(app_window_type::terminal))
        return;
    command_output captured;
    if (const std::optional<command_failure> failure = run_command(app, captured, command)) {
        error_box("couldn't create child-process: %s", what_failed(*failure));
        return;
    }
    auto window = make<zq_window>(app.windows().new_window_bounds(), "terminal", numbered_window_frame);
    window->add_vertical_scrollbar();
    add_info_line(*window);
    // Hands over the session along with the output, so both now belong to the viewer.
    window->add<TerminalViewer>(window->client_area(), std::move(captured));
    app.windows().add_window(std::move(window), app_window_type::terminal);
}

void ask_and_execute(zq_app& app) {
    constexpr int max_command_length = 260;
    std::string command;
    // An empty command is treated like a cancelled question, and no shell is started for it.
    if (input_box("execute shell command (experimental!)", "non-interactive (!) command", command, max_command_length,
                  history_id::file_name) &&
        !command.empty())
        open_terminal(app, command);
}

} // namespace zq
