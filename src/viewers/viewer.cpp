#include "viewers/viewer.h"

namespace zq {
namespace {

constexpr view_option viewer_options = view_option::own_buffer | view_option::listed | view_option::selectable |
                                       view_option::movable | view_option::resizable;

// Messages count the function keys from 1.
key_code function_key_of(const view_msg& msg) {
    return key_f1 + msg.data1.number() - 1;
}

} // namespace

void zq_viewer::init(const bounds& area, std::string_view description, viewer_capability capabilities) {
    zq_view::init(area, viewer_options, description);
    set_resize_rule(stretch_with_owner);
    capability_flags_ = capabilities;
}

void zq_viewer::handle_msg(view_msg& msg) {
    switch (msg.msg) {
    case msg_key_pressed: run_function_key(msg); return;
    case msg_fkey_execute:
        if (function_key(function_key_of(msg), true))
            clear_msg(msg);
        return;
    case msg_fkey_label:
        if (const key_label label = function_key(function_key_of(msg), false))
            msg.answer(*label);
        return;
    default: zq_view::handle_msg(msg);
    }
}

void zq_viewer::run_function_key(view_msg& key_msg) {
    if (key_msg.key() < key_f1 || key_msg.key() > key_f12)
        return;
    const int number = key_msg.key() - key_f1 + 1;
    if (send_msg(*this, msg_fkey_label, number).answered()) {
        send_msg(*this, msg_fkey_execute, number);
        clear_msg(key_msg);
    }
}

} // namespace zq
