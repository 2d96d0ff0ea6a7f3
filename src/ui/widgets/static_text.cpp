#include "ui/widgets/static_text.h"

#include "ui/dialog.h"
#include "ui/glyphs.h"

namespace zq {

void zq_statictext::init(const bounds& area, std::string_view text, text_align align, text_style style) {
    zq_view::init(area, view_option::resizable, "some statictext");
    set_option(view_option::transparent, has(style, text_style::transparent));
    text_ = text;
    align_ = align;
    style_ = style;
}

void zq_statictext::set_text(std::string_view text) {
    text_ = text;
    mark_dirty();
}

color_pair zq_statictext::text_color() const {
    return get_color(generic_role::body);
}

void zq_statictext::draw() {
    const color_pair color = text_color();
    const std::string text = get_text();
    if (!has(style_, text_style::transparent))
        clear(color);
    if (!has(style_, text_style::break_lines)) {
        print_text(0, 0, color, text);
        return;
    }
    int row = 0;
    for (const placed_line& line : break_lines(text, width(), align_))
        print_text(line.x, row++, color, line.text);
}

void zq_label::init(const bounds& area, std::string_view text, zq_view& connected) {
    zq_view::init(area, view_option::postprocess);
    text_ = hot_text(text);
    connected_ = &connected;
}

void zq_label::draw() {
    const bool lit = connected_.get() && connected_.get()->has_focus();
    text_.draw(*this, 0, 0, get_color(lit ? generic_role::text_focused : generic_role::text_unfocused),
               get_color(generic_role::text_shortcut));
}

bool zq_label::handle_hot_key(key_code key) {
    return text_.is_hot_alt_key(key) && connected_.get() && application->focus(*connected_.get());
}

void zq_hbar::draw() {
    fill(0, 0, width(), height(), get_color(generic_role::body), glyph::horizontal_line);
}

void zq_vbar::draw() {
    fill(0, 0, width(), height(), get_color(generic_role::body), glyph::vertical_line);
}

} // namespace zq
