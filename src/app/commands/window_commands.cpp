/*
 * Lets the user choose and close windows, quit, and see the about box. A window is closed by
 * asking it first with a message that it may object to. Quitting asks the windows, then closes the
 * project, and only then ends the application.
 */
#include "app/commands/window_commands.h"

#include "app/application.h"
#include "app/commands/project_commands.h"
#include "app/identity.h"
#include "app/windows/choosers.h"
#include "ui/message_box.h"

#include <algorithm>

namespace zq {
namespace {

bool agrees_to_close(zq_window* window) {
    // A message that comes back unchanged is consent. A window objects by clearing it, as
    // zq_file_window does when may_close() is false.
    return broadcast_msg(*window, msg_may_close).msg == msg_may_close;
}

bool query_close_all(const window_list& windows) {
    // Stops at the first objection, so the windows after it aren't asked.
    return std::ranges::all_of(windows.entries(), agrees_to_close, &zq_app_window_entry::window);
}

} // namespace

void select_mode(zq_app& app) {
    if (zq_view* view = choose_view(app.windows(), "select mode"))
        app.focus(*view);
}

void select_window(zq_app& app) {
    if (zq_window* window = choose_window(app.windows(), "select window"))
        app.focus(*window);
}

void close_window(zq_app& app, zq_window* window) {
    if (window && agrees_to_close(window))
        app.windows().remove_window(*window);
}

void quit_if_windows_agree(zq_app& app) {
    // The project comes second because closing it saves and drops it, which must not happen while
    // a window can still object.
    if (!query_close_all(app.windows()) || !close_project(app))
        return;
    log_line(log_level::information, "terminating...");
    app.quit();
}

void show_about_box() {
    std::string text =
        fmt_string("%s%s %s (%s)\n\n", align_center_mark, program_short_name, program_version, build_environment);
    for (const std::string_view line : credit_lines)
        fmt_append(text, "%s%s\n", align_left_mark, line);
    text += "\nzq links LZO, which is under the GNU GPL.\nOnce this box is closed, F1 opens the help.";
    message_box(box_buttons::ok, "About zq", run_mode::normal, text_align::per_line, text);
}

} // namespace zq
