/*
 * Sets up and takes down the toolkit's global state around a bare root, and feeds it the
 * terminal's script. Each key goes to the root as a message, followed by the messages waiting in
 * the queue, with a drawing after each. The root records what its views left unconsumed.
 */
#include "support/ui/running_ui.h"

#include "ui/clipboard.h"
#include "ui/history.h"
#include "ui/idle.h"
#include "ui/keyboard.h"

namespace zq::test {

void test_root::init(const bounds& area) {
    zq_dialog::init(area, "root", frame_style::plain);
    set_frame(nullptr);
    set_palette_name("window");
    gain_focus();
}

void test_root::handle_msg(view_msg& msg) {
    zq_group::handle_msg(msg);
    // Queries are left out of the record: a query may be answered without being consumed.
    const bool is_query = msg.msg == msg_get_local_menu || msg.answered();
    if (msg.type == msg_type_focused && !msg.consumed() && !is_query && msg.msg != msg_key_pressed)
        unhandled.push_back({msg.msg, msg.type, std::move(msg.data1), std::move(msg.data2)});
}

running_ui::running_ui(screen_size size) : term(size) {
    init_keyb();
    init_idle();
    init_hist();
    init_clipboard();
    screen = &screen_;
    root_ = make<test_root>(bounds{0, 0, size.columns, size.rows});
    application = modal_root = root_.get();
}

running_ui::~running_ui() {
    // The views go first, while the globals and services set up before them still exist.
    root_.reset();
    application = modal_root = nullptr;
    screen = nullptr;
    done_clipboard();
    done_hist();
    done_idle();
}

void running_ui::press(std::initializer_list<key_code> keys) {
    term.press(keys);
    run_script();
}

void running_ui::type(std::string_view text) {
    term.type(text);
    run_script();
}

void running_ui::run_script() {
    // A modal dialog opened by a key takes its own keys from the same script, so this loop sees
    // what the dialog left.
    while (keyb_key_waiting()) {
        send_msg(root(), msg_key_pressed, keyb_read_key());
        draw();
        while (root().deliver_queued_msg())
            draw();
    }
}

} // namespace zq::test
