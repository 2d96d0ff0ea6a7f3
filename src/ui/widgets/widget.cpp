#include "ui/widgets/widget.h"

namespace zq {

void zq_widget::handle_msg(view_msg& msg) {
    if (msg.msg != msg_key_pressed) {
        zq_view::handle_msg(msg);
        return;
    }
    const view_ref self(this);
    if ((msg.type == msg_type_focused && handle_key(msg.key())) ||
        (msg.type == msg_type_postprocess && handle_hot_key(msg.key()))) {
        clear_msg(msg);
        if (self.get())
            mark_dirty();
    }
}

} // namespace zq
