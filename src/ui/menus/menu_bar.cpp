/*
 * Draws the menu titles, runs the chosen menu as a modal window and moves along the row while that
 * window answers with previous or next. Keys are taken in the postprocess pass, after the focused
 * child: first as Alt letters of the titles, then as shortcuts whose commands are posted. The
 * fixed menus have the lowest indexes and a local menu the one after them.
 */
#include "ui/menus/menu_bar.h"

#include "ui/dialog.h"
#include "ui/menus/menu_window.h"

namespace zq {

zq_menu* menu_bar = nullptr;

void zq_menu::init(const bounds& area) {
    zq_view::init(area, view_option::own_buffer | view_option::postprocess, "menu");
    menu_bar = this;
}

void zq_menu::done() {
    // Another bar may have been set up since, and its registration has to stay.
    if (menu_bar == this)
        menu_bar = nullptr;
    zq_view::done();
}

void zq_menu::add_menu(owned<zq_context_menu> menu) {
    menus_.push_back(std::move(menu));
    mark_dirty();
}

bool zq_menu::set_local_menu(owned<zq_context_menu> menu) {
    if (!local_menu_reserved_)
        return false;
    local_menu_ = std::move(menu);
    mark_dirty();
    return true;
}

void zq_menu::remove_local_menu() {
    local_menu_.reset();
    mark_dirty();
}

const zq_context_menu* zq_menu::local_menu() const {
    return open_index_ ? shown_local_menu_.get() : local_menu_.get();
}

int zq_menu::menu_count() const {
    return static_cast<int>(menus_.size()) + (local_menu() ? 1 : 0);
}

const zq_context_menu& zq_menu::get_menu(int index) const {
    // The index must be below menu_count(), as the local menu is dereferenced without a test.
    return index < std::ssize(menus_) ? *menus_[index] : *local_menu();
}

int zq_menu::title_x(int index) const {
    // Titles of 4 and 6 characters put the third at 1 + 5 + 7 = 13.
    int x = 1;
    for (int before = 0; before < index; ++before)
        x += get_menu(before).get_name().length() + 1;
    return x;
}

void zq_menu::open_menu(int index) {
    // The running window borrows its menu, so the local one is set aside where remove_local_menu
    // and set_local_menu cannot destroy it.
    shown_local_menu_ = std::move(local_menu_);
    for (open_index_ = index; open_index_;) {
        mark_dirty();
        index = *open_index_;
        switch (run_menu_window(title_x(index), get_bounds().bottom(), get_menu(index))) {
        // Adding the count keeps the index from going negative: with 4 menus, 0 leads to 3.
        case menu_result::previous_menu: open_index_ = (index + menu_count() - 1) % menu_count(); break;
        case menu_result::next_menu: open_index_ = (index + 1) % menu_count(); break;
        default: open_index_.reset(); break;
        }
    }
    // The menu set aside is not put back; local_menu_ holds whatever was set in the meantime.
    shown_local_menu_.reset();
    mark_dirty();
}

void zq_menu::handle_msg(view_msg& msg) {
    if (msg.msg == msg_key_pressed && msg.type == msg_type_postprocess && handle_key(msg.key()))
        clear_msg(msg);
    else
        zq_view::handle_msg(msg);
}

bool zq_menu::handle_key(key_code key) {
    for (int index = 0; index < menu_count(); ++index) {
        if (get_menu(index).get_name().is_hot_alt_key(key)) {
            open_menu(index);
            return true;
        }
    }
    for (int index = 0; index < menu_count(); ++index) {
        if (const msg_id command = get_menu(index).command_for_key(key)) {
            post_command(command);
            return true;
        }
    }
    return false;
}

void zq_menu::draw() {
    clear(get_color(generic_role::body));
    for (int index = 0; index < menu_count(); ++index) {
        const hot_text& name = get_menu(index).get_name();
        const int x = title_x(index);
        // An empty open_index_ equals no index, so a closed bar highlights nothing.
        if (index == open_index_) {
            const color_pair color = get_color(generic_role::text_selected);
            fill(x - 1, 0, name.length() + 2, 1, color, ' ');
            name.draw(*this, x, 0, color, get_color(generic_role::text_shortcut_selected));
        } else {
            name.draw(*this, x, 0, get_color(generic_role::text_focused), get_color(generic_role::text_shortcut));
        }
    }
}

} // namespace zq
