#pragma once
// Windows that run their own event loop, and the root of all views, which is one of them.

#include "ui/window.h"

#include <deque>

namespace zq {

// Results of a dialog: the values of the standard buttons. Other buttons choose their own, never 0.
constexpr int button_cancel = 0;
constexpr int button_ok = 1;
constexpr int button_yes = 1;
constexpr int button_no = 2;
constexpr int button_skip = 2;
constexpr int button_all = 3;
constexpr int button_none = 4;

enum class dialog_state { running, accepted, cancelled };

enum class run_mode {
    normal,   // the whole application is redrawn and background work goes on
    exclusive // only the dialog is redrawn and nothing else runs
};

class zq_dialog : public zq_window {
public:
    void init(const bounds& area, std::string_view title, frame_style style = resizable_dialog_frame);

    // Shows the dialog until it is closed; answers button_cancel or the value that accepted it. The widgets can be
    // read afterwards, and the dialog run again.
    virtual int run_dialog(run_mode mode = run_mode::normal);
    [[nodiscard]] dialog_state get_state() const { return state_; }
    virtual void set_state(dialog_state state, int result);

    // Queues a message for this dialog's loop. It is dropped if the target is closed first.
    void post_msg(zq_view& target, view_msg msg);
    // Delivers the oldest queued message; false when there is none.
    bool deliver_queued_msg();

    void handle_msg(view_msg& msg) override;
    [[nodiscard]] std::string_view default_palette_name() const override { return "dialog"; }

private:
    struct zq_queued_msg {
        view_ref target;
        view_msg msg;
    };

    dialog_state state_ = dialog_state::running;
    int result_ = button_cancel;
    std::deque<zq_queued_msg> queue_;
};

// The root of all views, and the dialog that has the keyboard: the running one, else the application.
extern zq_dialog* application;
extern zq_dialog* modal_root;

// Queues a command for the application's main loop.
void post_command(msg_id command, msg_data data1 = {}, msg_data data2 = {});

// Draws a view and everything in it, and shows the result.
void draw_and_flush(zq_view& view);

// Bounds of the given size in the middle of the application; what is too large for it starts at its top or left edge.
[[nodiscard]] bounds center_on_desktop(view_size size);

} // namespace zq
