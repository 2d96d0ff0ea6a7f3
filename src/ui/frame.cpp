/*
 * Draws a window's border and then lays the close box, number and title over its top line. `draw`
 * tells `draw_title` how many columns the first two have used, and the title is shortened to what
 * remains. While the window is dragged, a hint replaces the title and the colour changes.
 */
#include "ui/frame.h"

#include "sys/terminal/code_page.h"
#include "ui/glyphs.h"
#include "ui/group.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int close_box_x = 2;
constexpr int close_box_room = 4;
constexpr int number_margin = 4;
// The two corners, a line character beside each and the blanks around the title.
constexpr int title_margins = 6;
constexpr std::string_view ellipsis = "...";

} // namespace

void zq_frame::init(const bounds& area, std::string_view title, frame_style style, int number) {
    zq_view::init(area, view_option::resizable, title);
    set_resize_rule(stretch_with_owner);
    style_ = style;
    number_ = number;
}

void zq_frame::draw() {
    const color_pair color = frame_color();
    // Comes first, because the top line would overwrite everything printed below.
    draw_border(color);

    int left_used = 0;
    if (has_style(frame_style::close_box)) {
        print_text(close_box_x, 0, color, "[ ]");
        put_char(close_box_x + 1, 0, get_color(generic_role::frame_killer), glyph::small_square);
        left_used = close_box_room;
    }
    int right_used = 0;
    if (has_style(frame_style::number)) {
        const std::string digits = std::to_string(number_);
        // Number 12 uses 2 + 4 columns, so it starts six columns before the right edge.
        right_used = static_cast<int>(digits.size()) + number_margin;
        print_text(width() - right_used, 0, color, digits);
    }
    if (has_style(frame_style::title))
        draw_title(color, left_used, right_used);
}

color_pair zq_frame::frame_color() const {
    if (drag_mode_ != drag_mode::none)
        return get_color(generic_role::frame_move_resize);
    // A frame without an owner is drawn as unfocused.
    return get_color(owner() && owner()->has_focus() ? generic_role::frame_focused : generic_role::frame_unfocused);
}

void zq_frame::draw_border(color_pair color) {
    const glyph::box& box = has_style(frame_style::focused) ? glyph::double_box : glyph::single_box;
    const int right = width() - 1;
    const int bottom = height() - 1;
    fill(0, 0, width(), 1, color, box.horizontal);
    fill(0, bottom, width(), 1, color, box.horizontal);
    fill(0, 0, 1, height(), color, box.vertical);
    fill(right, 0, 1, height(), color, box.vertical);
    // The corners come last, since the horizontal and vertical fills have both written to these
    // cells.
    put_char(0, 0, color, box.top_left);
    put_char(right, 0, color, box.top_right);
    put_char(0, bottom, color, box.bottom_left);
    put_char(right, bottom, color, box.bottom_right);
}

std::string_view zq_frame::shown_title() const {
    if (drag_mode_ == drag_mode::moving)
        return has_style(frame_style::resizable) ? "(moving) - hit space to resize" : "(moving)";
    if (drag_mode_ == drag_mode::resizing)
        return has_style(frame_style::movable) ? "(resizing) - hit space to move" : "(resizing)";
    return description();
}

void zq_frame::draw_title(color_pair color, int left_used, int right_used) {
    // Converted before measuring: in code page 437 one byte is one cell, which UTF-8 does not
    // promise.
    const std::string title = utf8_to_cp437(shown_title());
    const int length = static_cast<int>(title.size());
    const int room = width() - left_used - right_used - title_margins;
    // With width 40 and only a close box, the room is 40 - 4 - 6 = 30. A title of 12 is centred on
    // the whole width: its leading blank is at (40 - 12 - 2) / 2 = 13.
    if (length <= room) {
        print_format((width() - length - 2) / 2, 0, color, " %s ", title);
        return;
    }
    // A longer title keeps its end: with room for 30, the dots and the last 27 characters. Without
    // any room only the dots are left.
    const int kept = std::max(0, room - static_cast<int>(ellipsis.size()));
    print_format(left_used + 2, 0, color, " %s%s ", ellipsis, title.substr(length - kept));
}

} // namespace zq
