#include "ui/window.h"

#include "ui/commands.h"
#include "ui/menus/menu_bar.h"

#include <algorithm>
#include <utility>

namespace zq {
namespace {

constexpr int long_step = 5;

} // namespace

void zq_window::init(const bounds& area, std::string_view title, frame_style style, int number) {
    zq_group::init(area, view_option::listed | view_option::selectable | view_option::tab_wraps, title);
    number_ = number;
    set_frame(make<zq_frame>(bounds{0, 0, area.w, area.h}, title, style, number));
}

template <class T> void zq_window::replace_part(T*& part, owned<T> replacement) {
    if (T* old = std::exchange(part, nullptr))
        remove(*old);
    if (replacement) {
        part = &insert(std::move(replacement));
        raise_child(*part);
    }
}

void zq_window::set_frame(owned<zq_frame> frame) {
    set_option(view_option::movable, frame && frame->has_style(frame_style::movable));
    set_option(view_option::resizable, frame && frame->has_style(frame_style::resizable));
    replace_part(frame_, std::move(frame));
}

void zq_window::set_horizontal_scrollbar(owned<zq_scrollbar> bar) {
    replace_part(horizontal_scrollbar_, std::move(bar));
}

void zq_window::set_vertical_scrollbar(owned<zq_scrollbar> bar) {
    replace_part(vertical_scrollbar_, std::move(bar));
}

void zq_window::set_position_text(owned<zq_text> text) {
    replace_part(position_text_, std::move(text));
}

void zq_window::add_vertical_scrollbar() {
    const bounds inside = client_area();
    set_vertical_scrollbar(make<zq_scrollbar>(bounds{inside.w, 0, 1, inside.h}, orientation::vertical));
}

void zq_window::set_title(std::string_view title) {
    set_description(title);
    if (frame_)
        frame_->set_text(title);
}

void zq_window::set_number(int number) {
    number_ = number;
    if (frame_)
        frame_->set_number(number);
}

bounds zq_window::client_area() const {
    return {0, 0, std::max(0, width() - 2 * border_width()), std::max(0, height() - 2 * border_width())};
}

bounds zq_window::client_bounds() const {
    return client_area().moved(get_bounds().x + border_width(), get_bounds().y + border_width());
}

// The frame stays at the bottom even when it is all there is to focus: it would hide the whole content.
void zq_window::raise_child(zq_view& view) {
    if (&view != frame_)
        zq_group::raise_child(view);
}

void zq_window::draw() {
    clear(get_color(generic_role::body));
}

void zq_window::redraw() {
    if (position_text_)
        position_text_->set_text(send_msg(*this, msg_scroll_info, scroll_query::position_text).data1.text());
    update_scrollbar(horizontal_scrollbar_, scroll_query::horizontal);
    update_scrollbar(vertical_scrollbar_, scroll_query::vertical);
    zq_group::redraw();
}

void zq_window::update_scrollbar(zq_scrollbar* bar, scroll_query query) {
    if (bar)
        bar->set_thumb(send_msg(*this, msg_scroll_info, query).data1.thumb());
}

void zq_window::gain_focus() {
    if (menu_bar) {
        if (auto menu = send_msg(*this, msg_get_local_menu).data1.take<zq_context_menu>())
            menu_bar->set_local_menu(std::move(menu));
    }
    zq_group::gain_focus();
    if (frame_)
        frame_->set_style(frame_->get_style() | frame_style::focused);
}

void zq_window::lose_focus() {
    if (menu_bar)
        menu_bar->remove_local_menu();
    if (frame_)
        frame_->set_style(frame_->get_style() & ~frame_style::focused);
    zq_group::lose_focus();
}

void zq_window::handle_msg(view_msg& msg) {
    if (msg.type == msg_type_focused && handle_dragging(msg))
        clear_msg(msg);
    else
        zq_group::handle_msg(msg);
}

bool zq_window::handle_dragging(const view_msg& msg) {
    switch (msg.msg) {
    case cmd_size_move: toggle_dragging(); return true;
    case cmd_next_drag_mode: next_drag_mode(); return true;
    case msg_key_pressed:
        if (drag_mode_ != drag_mode::none) {
            drag(msg.key());
            return true;
        }
        if (msg.key() == key_ctrl_f5 || msg.key() == key_ctrl_r)
            toggle_dragging();
        return false;
    default: return false;
    }
}

void zq_window::set_drag_mode(drag_mode mode) {
    drag_mode_ = mode;
    if (frame_)
        frame_->set_drag_mode(mode);
}

void zq_window::toggle_dragging() {
    if (drag_mode_ == drag_mode::none)
        next_drag_mode();
    else
        set_drag_mode(drag_mode::none);
}

void zq_window::next_drag_mode() {
    if (drag_mode_ != drag_mode::moving && has_option(view_option::movable))
        set_drag_mode(drag_mode::moving);
    else if (has_option(view_option::resizable))
        set_drag_mode(drag_mode::resizing);
}

void zq_window::drag(key_code key) {
    if (key == key_enter || key == key_esc)
        toggle_dragging();
    else if (key == key_space || key == key_ctrl_f5)
        next_drag_mode();
    else if (owner() && drag_mode_ == drag_mode::moving)
        move_by_key(key, owner()->get_bounds());
    else if (owner())
        resize_by_key(key, owner()->get_bounds());
    // Views that draw the screen cursor place it anew.
    send_msg(*this, msg_dirty);
}

// At least one column of the window and its top row stay inside the limits.
void zq_window::move_by_key(key_code key, const bounds& limits) {
    const bounds& area = get_bounds();
    const auto up_to = [](int step, int room) { return std::clamp(room, 0, step); };
    const int room_left = area.right() - 1 - limits.x;
    const int room_right = limits.right() - 1 - area.x;
    const int room_above = area.y - limits.y;
    const int room_below = limits.bottom() - 1 - area.y;
    switch (key) {
    case key_left: move(-up_to(1, room_left), 0); break;
    case key_right: move(up_to(1, room_right), 0); break;
    case key_up: move(0, -up_to(1, room_above)); break;
    case key_down: move(0, up_to(1, room_below)); break;
    case key_ctrl_left: move(-up_to(long_step, room_left), 0); break;
    case key_ctrl_right: move(up_to(long_step, room_right), 0); break;
    case key_ctrl_up: move(0, -up_to(long_step, room_above)); break;
    case key_ctrl_down: move(0, up_to(long_step, room_below)); break;
    default: break;
    }
}

void zq_window::resize_by_key(key_code key, const bounds& limits) {
    const bounds& area = get_bounds();
    if (key == key_left && area.right() > 1 && area.w > min_size().w)
        resize(-1, 0);
    else if (key == key_right && area.w < limits.w)
        resize(1, 0);
    else if (key == key_up && area.h > min_size().h)
        resize(0, -1);
    else if (key == key_down && area.h < limits.h)
        resize(0, 1);
}

} // namespace zq
