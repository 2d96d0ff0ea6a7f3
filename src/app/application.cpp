/*
 * Builds the root view and runs the main loop. `init` lays out the bars, the desktop and the
 * window group and connects the log, and `done` takes this down. `run_dialog` sends keys and draw
 * requests to the object itself. `handle_msg` passes a message through command interception, then
 * the child views, then `handle_leftover`, which serves the keys and commands that remain. `load`
 * must read the settings and histories in the order in which `store` writes them.
 */
#include "app/application.h"

#include "app/commands/commands.h"
#include "app/commands/main_menu.h"
#include "app/desktop/desktop.h"
#include "app/desktop/key_line.h"
#include "app/desktop/status_line.h"
#include "app/files/text_window.h"
#include "app/windows/choosers.h"
#include "app/windows/log_window.h"
#include "core/settings/registry.h"
#include "core/store/object_stream.h"
#include "ui/commands.h"
#include "ui/history.h"
#include "ui/idle.h"
#include "ui/keyboard.h"
#include "ui/menus/menu_bar.h"
#include "ui/screen.h"

#include <algorithm>

namespace zq {
namespace {

struct function_key {
    key_code key;
    const char* label;
    msg_id command;
};

constexpr function_key function_keys[] = {
    {key_f1, "help", cmd_help_contents},
    {key_f3, "open", cmd_open},
    {key_f6, "mode", cmd_select_mode},
    {key_f10, "quit", cmd_quit},
};

} // namespace

void zq_app::init(const bounds& area) {
    application = modal_root = this;
    zq_dialog::init(area, "zq_app", frame_style::plain);
    set_frame(nullptr);
    syntax_lexers_ = make_syntax_lexers();

    const bounds top_row{0, 0, area.w, 1};
    // On a screen of 25 rows this covers rows 1 to 23, between the bars at 0 and 24. The limit
    // keeps the height from going negative on a screen of fewer than two rows.
    const bounds middle{0, 1, area.w, std::max(0, area.h - 2)};
    const bounds bottom_row{0, area.h - 1, area.w, 1};
    fill_main_menu(add<zq_menu>(top_row));
    status_line_ = &add<zq_status>(top_row);
    add<zq_desktop>(middle);
    add<zq_keyline>(bottom_row);
    // The windows live in a transparent group that covers the same area as the desktop added
    // before it.
    windows_.emplace(add<zq_group>(middle, view_option::selectable | view_option::transparent, "battlefield"));

    active_view_chooser = this;
    // The callback is set before the log becomes the sink, so a message that arrives through the
    // sink already finds it.
    log_.on_change = [this] { notify_log_window(*this); };
    set_log_sink(&log_);
    open_log_window(*this);
}

void zq_app::done() {
    // The log sink and the view chooser are disconnected before the windows go, while
    // `application` stays set until the views are torn down.
    set_log_sink(nullptr);
    active_view_chooser = nullptr;
    windows_->remove_all();
    zq_dialog::done();
    application = modal_root = nullptr;
}

void zq_app::set_project(owned<zq_project> project) {
    project_ = std::move(project);
    // The new project is in place and the window list adjusted before the broadcast, so receivers
    // that ask for the project get the new one, or null after closing.
    windows_->reserve_project_rows(project_ != nullptr);
    broadcast_msg(*this, msg_project_changed);
}

int zq_app::run_dialog(run_mode) {
    send_msg(*this, msg_draw);
    // One round handles at most one key, then empties the message queue with a redraw after each
    // message, then does one idle step. The idle step is skipped once `quit` has been called.
    while (!quitting_) {
        if (keyb_key_waiting()) {
            send_msg(*this, msg_key_pressed, keyb_read_key());
            send_msg(*this, msg_draw);
        }
        while (deliver_queued_msg())
            send_msg(*this, msg_draw);
        if (!quitting_)
            idle_step();
    }
    return 0;
}

void zq_app::handle_msg(view_msg& msg) {
    intercept_command(*this, msg);
    // Not as a dialog or a window: Enter and Esc must not close the application, nor any key move it.
    zq_group::handle_msg(msg); // NOLINT(bugprone-parent-virtual-call)
    handle_leftover(msg);
}

zq_view* zq_app::choose_view(std::string_view title) {
    return zq::choose_view(*windows_, title);
}

void zq_app::handle_leftover(view_msg& msg) {
    switch (msg.msg) {
    // The children have had the draw message by now, so the flush comes after their drawing.
    case msg_draw: screen->flush(); break;
    case msg_key_pressed:
        if (handle_key(msg.key()))
            clear_msg(msg);
        break;
    case msg_fkey_label:
    case msg_fkey_execute: handle_function_key(msg); break;
    default:
        if (run_command(*this, msg))
            clear_msg(msg);
    }
}

bool zq_app::handle_key(key_code key) {
    if (key == key_space) {
        send_msg(*this, cmd_select_mode);
        return true;
    }
    // Alt+4 gives 3 + 1 and so window 4. The key counts as handled even if no window has that
    // number.
    if (key >= key_alt_1 && key <= key_alt_9) {
        if (zq_window* window = windows_->find_window_by_number(key - key_alt_1 + 1))
            focus(*window);
        return true;
    }
    const int number = key - key_f1 + 1;
    // The label request doubles as a test: a function key is executed only if some view, or the
    // table above, answers with a label for it.
    if (key < key_f1 || key > key_f12 || !send_msg(*this, msg_fkey_label, number).answered())
        return false;
    send_msg(*this, msg_fkey_execute, number);
    return true;
}

void zq_app::handle_function_key(view_msg& msg) {
    // Turns the number back into a key code, so 3 looks up `key_f3`. Child views see the message
    // first, so this table serves only the keys they leave over.
    const auto found = std::ranges::find(function_keys, key_f1 + msg.data1.number() - 1, &function_key::key);
    if (found == std::end(function_keys)) {
        clear_msg(msg);
    } else if (msg.msg == msg_fkey_label) {
        msg.answer(found->label);
    } else {
        send_msg(*this, found->command);
        clear_msg(msg);
    }
}

int zq_app::load(zq_object_stream& stream) {
    owned<zq_registry> loaded = stream.get_object_as<zq_registry>();
    // If no registry could be read, the current settings and histories stay in use.
    if (!loaded)
        return stream.get_error();
    registry = std::move(loaded);
    load_histories(stream);
    // Sent after both the settings and the histories are in place, so receivers see the complete
    // new configuration.
    broadcast_msg(*this, msg_config_changed);
    return stream.get_error();
}

void zq_app::store(zq_object_stream& stream) const {
    stream.put_object(registry.get());
    store_histories(stream);
}

} // namespace zq
