/*
 * Turns function keys into label and execute messages and answers both through one callback. A key
 * press makes run_function_key() send these messages to the view itself, so handle_msg() is
 * entered again for each.
 */
#include "viewers/viewer.h"

namespace zq {
namespace {

constexpr view_option viewer_options = view_option::own_buffer | view_option::listed | view_option::selectable |
                                       view_option::movable | view_option::resizable;

} // namespace

bool serve_function_key(view_msg& msg, const std::function<key_label(key_code, bool)>& function_key) {
    const bool execute = msg.msg == msg_fkey_execute;
    if (!execute && msg.msg != msg_fkey_label)
        return false;
    // Messages count the function keys from 1.
    const key_label label = function_key(key_f1 + msg.data1.number() - 1, execute);
    if (label && execute)
        clear_msg(msg);
    else if (label)
        msg.answer(*label);
    // A message for a key without a label counts as served too, but stays unanswered.
    return true;
}

void zq_viewer::init(const bounds& area, std::string_view description, viewer_capability capabilities) {
    zq_view::init(area, viewer_options, description);
    set_resize_rule(stretch_with_owner);
    capability_flags_ = capabilities;
}

void zq_viewer::handle_msg(view_msg& msg) {
    if (msg.msg == msg_key_pressed)
        run_function_key(msg);
    else if (!serve_function_key(msg, [this](key_code key, bool execute) { return function_key(key, execute); }))
        zq_view::handle_msg(msg);
}

void zq_viewer::run_function_key(view_msg& key_msg) {
    if (key_msg.key() < key_f1 || key_msg.key() > key_f12)
        return;
    const int number = key_msg.key() - key_f1 + 1;
    // The label is asked for first: without one nothing is executed, and the key press stays
    // uncleared for others to use.
    if (send_msg(*this, msg_fkey_label, number).answered()) {
        send_msg(*this, msg_fkey_execute, number);
        clear_msg(key_msg);
    }
}

} // namespace zq
