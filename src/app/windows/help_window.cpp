/*
 * Shows info documents in a single window that Esc closes. Both convenience functions end in
 * open_help, which focuses an existing window or builds a new one, and hands it to the window list
 * only after the node has been opened.
 */
#include "app/windows/help_window.h"

#include "app/application.h"
#include "ui/input_box.h"
#include "viewers/help/builtin_help.h"
#include "viewers/help/info_viewer.h"

#include <climits>

namespace zq {
namespace {

constexpr std::string_view top_node = "Top";
constexpr int max_node_length = 256;

class zq_help_window : public zq_window {
public:
    // The base goes first, so Esc closes the window only if nothing inside has used the key up.
    void handle_msg(view_msg& msg) override {
        zq_window::handle_msg(msg);
        if (msg.msg == msg_key_pressed && msg.key() == key_esc) {
            post_command(cmd_close_window);
            clear_msg(msg);
        }
    }
};

// An area of 80 by 24 gives 70 by 21, placed at 5, 1; the divisions round down.
bounds centered_seven_eighths(const bounds& area) {
    const int width = area.w * 7 / 8;
    const int height = area.h * 7 / 8;
    return {(area.w - width) / 2, (area.h - height) / 2, width, height};
}

} // namespace

void open_help(zq_app& app, std::string_view info_file, std::string_view node) {
    if (app.windows().focus_existing(app_window_type::help))
        return;
    auto window =
        make<zq_help_window>(centered_seven_eighths(app.windows().whole_area()), "help", numbered_window_frame);
    window->add_vertical_scrollbar();
    add_info_line(*window);
    // If the node can't be opened, the window is never added and goes away with the local pointer.
    if (window->add<zq_info_viewer>(window->client_area()).open_node(info_file, node))
        app.windows().add_window(std::move(window), app_window_type::help).set_palette_name("cyan");
}

void open_help_top(zq_app& app) {
    open_help(app, builtin_help_name, top_node);
}

void ask_and_open_info_file(zq_app& app) {
    std::string file;
    std::string node(top_node);
    // The node is asked for only after the file name was accepted, and a refusal of either opens
    // nothing.
    if (input_box("open info file", "filename", file, PATH_MAX, history_id::file_name) &&
        input_box("open info file", "nodename", node, max_node_length, history_id::goto_offset))
        open_help(app, file, node);
}

} // namespace zq
