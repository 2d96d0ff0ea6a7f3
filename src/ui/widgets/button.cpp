#include "ui/widgets/button.h"

#include "ui/dialog.h"
#include "ui/glyphs.h"

namespace zq {

void zq_button::init(const bounds& area, std::string_view text, int value) {
    zq_view::init(area, view_option::own_buffer | view_option::selectable | view_option::postprocess, "some button");
    text_ = hot_text(text);
    value_ = value;
}

void zq_button::push() {
    send_msg(*modal_root, msg_close_dialog, value_);
}

bool zq_button::handle_key(key_code key) {
    if (key != key_enter && key != key_space)
        return false;
    push();
    return true;
}

bool zq_button::handle_hot_key(key_code key) {
    if (!text_.is_hot_char(key) && !text_.is_hot_alt_key(key))
        return false;
    push();
    return true;
}

void zq_button::draw() {
    const view_size face{width() - 1, height() - 1};
    const color_pair color = get_color(has_focus() ? generic_role::button_focused : generic_role::button_unfocused);
    fill(0, 0, face.w, face.h, color, ' ');
    text_.draw(*this, (face.w - text_.length()) / 2, face.h / 2, color, get_color(generic_role::button_shortcut));

    const color_pair shadow = get_color(generic_role::button_shadow);
    put_char(0, 1, shadow, ' ');
    fill(1, 1, face.w, 1, shadow, glyph::upper_half_block);
    put_char(face.w, 0, shadow, glyph::lower_half_block);
}

} // namespace zq
