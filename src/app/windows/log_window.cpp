/*
 * Shows the log in a window that follows its newest line. The viewer copies no text: it draws from
 * the application's log each time, so a new line takes only a message. notify_log_window sends it,
 * and the viewer answers by scrolling to the end.
 */
#include "app/windows/log_window.h"

#include "app/application.h"
#include "ui/idle.h"
#include "viewers/viewer.h"

#include <algorithm>

namespace zq {
namespace {

class zq_logviewer : public zq_viewer {
public:
    void init(const bounds& area, const zq_log& log) {
        zq_viewer::init(area, "log", viewer_capability::none);
        log_ = &log;
    }

    void draw() override {
        clear(get_color(generic_role::body));
        // Ends at the bottom edge or the last line, whichever comes first; rows below a short log
        // keep the cleared background.
        for (int y = 0; y < height() && top_ + y < line_count(); ++y) {
            const zq_log_msg& line = log_->lines()[top_ + y];
            // The negative column pushes the first x_offset_ columns out past the left edge.
            print_text(-x_offset_, y, line.color, line.text);
        }
    }

    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_key_pressed && handle_key(msg.key())) {
            clear_msg(msg);
        } else if (msg.msg == msg_log_changed) {
            // Goes to the end even when the user had scrolled up to older lines.
            scroll_to(line_count());
            clear_msg(msg);
        } else if (msg.msg == msg_scroll_info && msg.data1.number<scroll_query>() == scroll_query::vertical) {
            msg.answer(percent_thumb(top_, std::max(0, height()), line_count()).value_or(scroll_thumb{}));
        } else {
            zq_viewer::handle_msg(msg);
        }
    }

private:
    int line_count() const { return static_cast<int>(log_->lines().size()); }

    bool handle_key(key_code key) {
        constexpr int sideways_step = 2;
        switch (key) {
        case key_left:
        case key_ctrl_left: x_offset_ = std::max(0, x_offset_ - sideways_step); break;
        case key_right:
        case key_ctrl_right: x_offset_ += sideways_step; break;
        case key_up: scroll_to(top_ - 1); break;
        case key_down: scroll_to(top_ + 1); break;
        case key_pgup: scroll_to(top_ - height()); break;
        case key_pgdn: scroll_to(top_ + height()); break;
        case key_ctrl_pgup: scroll_to(0); break;
        // The line count is beyond any possible top, and scroll_to brings it back until the last
        // line stands at the bottom.
        case key_ctrl_pgdn: scroll_to(line_count()); break;
        default: return false;
        }
        mark_dirty();
        return true;
    }

    void scroll_to(int top) {
        // With 100 lines and a height of 20 the top stays within 0 to 80. With 5 lines the upper
        // limit is -15, so the clamp to 0 has to come last.
        top_ = std::max(0, std::min(top, line_count() - height()));
        mark_dirty();
    }

    // Only borrowed, so the log must outlive the viewer. Null until init, which has to come before
    // any drawing.
    const zq_log* log_ = nullptr;
    int top_ = 0;
    int x_offset_ = 0;
};

} // namespace

void open_log_window(zq_app& app) {
    if (app.windows().focus_existing(app_window_type::log))
        return;
    auto window = make<zq_window>(app.windows().new_window_bounds(), "log window", numbered_window_frame);
    window->add_vertical_scrollbar();
    window->add<zq_logviewer>(window->client_area(), app.log());
    app.windows().add_window(std::move(window), app_window_type::log);
    notify_log_window(app);
}

// Lines are logged from anywhere, even in the middle of drawing, so the repaint is left to the loop.
void notify_log_window(zq_app& app) {
    // With no log window open this does nothing, so callers needn't check.
    if (zq_window* window = app.windows().find_window_by_type(app_window_type::log)) {
        send_msg(*window, msg_log_changed);
        background_repaint.request();
    }
}

} // namespace zq
