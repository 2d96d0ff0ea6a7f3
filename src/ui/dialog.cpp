#include "ui/dialog.h"

#include "ui/idle.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

#include <algorithm>
#include <utility>

namespace zq {

zq_dialog* application = nullptr;
zq_dialog* modal_root = nullptr;

namespace {

// Puts a dialog on top of the application and gives it the keyboard, and undoes that on every way out.
class modal_scope {
public:
    explicit modal_scope(zq_dialog& dialog)
        : dialog_(dialog), outer_root_(std::exchange(modal_root, &dialog)), focused_(application->focused_leaf()) {
        application->insert_borrowed(dialog);
        application->focus(dialog);
    }
    modal_scope(const modal_scope&) = delete;
    modal_scope& operator=(const modal_scope&) = delete;

    // Regaining the focus makes a view dirty, so it puts the screen cursor back when it is next drawn.
    ~modal_scope() {
        application->remove(dialog_);
        if (zq_view* focused = focused_.get())
            application->focus(*focused);
        modal_root = outer_root_;
    }

private:
    zq_dialog& dialog_;
    zq_dialog* outer_root_;
    view_ref focused_;
};

} // namespace

void zq_dialog::init(const bounds& area, std::string_view title, frame_style style) {
    zq_window::init(area, title, style);
    set_option(view_option::tab_wraps, false);
}

int zq_dialog::run_dialog(run_mode mode) {
    set_state(dialog_state::running, button_cancel);
    const modal_scope scope(*this);
    zq_view& drawn = mode == run_mode::exclusive ? *this : *application;
    draw_and_flush(drawn);

    while (state_ == dialog_state::running) {
        const bool key_waiting = keyb_key_waiting();
        if (key_waiting) {
            send_msg(*this, msg_key_pressed, keyb_read_key());
            draw_and_flush(drawn);
        }
        while (deliver_queued_msg())
            draw_and_flush(*this);
        // Typing ahead and pasting must not wait for a time slice per key.
        if (key_waiting)
            continue;
        if (mode == run_mode::normal)
            idle_step();
        else
            sys_yield();
    }
    return state_ == dialog_state::accepted ? result_ : button_cancel;
}

void zq_dialog::set_state(dialog_state state, int result) {
    state_ = state;
    result_ = result;
}

void zq_dialog::post_msg(zq_view& target, view_msg msg) {
    queue_.push_back({&target, std::move(msg)});
}

bool zq_dialog::deliver_queued_msg() {
    if (queue_.empty())
        return false;
    zq_queued_msg queued = std::move(queue_.front());
    queue_.pop_front();
    if (zq_view* target = queued.target.get())
        send_msg_record(*target, queued.msg);
    return true;
}

void zq_dialog::handle_msg(view_msg& msg) {
    if (msg.msg == msg_close_dialog) {
        const int result = msg.data1.number();
        set_state(result == button_cancel ? dialog_state::cancelled : dialog_state::accepted, result);
        clear_msg(msg);
        return;
    }
    zq_window::handle_msg(msg);
    if (msg.msg != msg_key_pressed || msg.type != msg_type_focused)
        return;
    if (msg.key() == key_enter) {
        send_msg(*this, msg_close_dialog, button_ok);
        clear_msg(msg);
    } else if (msg.key() == key_esc) {
        set_state(dialog_state::cancelled, button_cancel);
        clear_msg(msg);
    }
}

void post_command(msg_id command, msg_data data1, msg_data data2) {
    application->post_msg(*application, {command, msg_type_focused, std::move(data1), std::move(data2)});
}

void draw_and_flush(zq_view& view) {
    send_msg(view, msg_draw);
    screen->flush();
}

bounds center_on_desktop(view_size size) {
    return {std::max(0, (application->width() - size.w) / 2), std::max(0, (application->height() - size.h) / 2), size.w,
            size.h};
}

} // namespace zq
