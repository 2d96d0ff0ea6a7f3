/*
 * Sets up a text view over the whole file, in which the plain left and right keys act as their
 * Ctrl forms.
 */
#include "viewers/binary/text_mode_viewer.h"

#include "viewers/binary/text_sub.h"

namespace zq {

void zq_text_viewer2::handle_msg(view_msg& msg) {
    // Rewritten in place, so the base class sees just the Ctrl key.
    if (msg.msg == msg_key_pressed && (msg.key() == key_left || msg.key() == key_right))
        msg.data1 = msg.key() == key_left ? key_ctrl_left : key_ctrl_right;
    zq_uformat_viewer::handle_msg(msg);
}

owned<zq_view> text_view_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    auto viewer = make<zq_text_viewer2>(area, "text", viewer_capability::none, file, &group);
    viewer->add_sub<zq_text_sub>(0, rest_of_file);
    return viewer;
}

} // namespace zq
