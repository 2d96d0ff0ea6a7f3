#include "app/windows/window_list.h"

#include "ui/dialog.h"
#include "ui/widgets/static_text.h"

#include <algorithm>

namespace zq {

zq_window& window_list::add_window(owned<zq_window> window, app_window_type type) {
    const int number = free_window_number();
    window->set_number(number);
    entries_.insert(entries_.begin() + (number - 1), {type, window.get()});
    zq_window& added = battlefield_.insert(std::move(window));
    focus(added);
    return added;
}

void window_list::remove_window(zq_window& window) {
    if (std::erase_if(entries_, [&](const zq_app_window_entry& entry) { return entry.window == &window; }) != 0)
        battlefield_.remove(window);
}

void window_list::remove_all() {
    while (!entries_.empty())
        remove_window(*entries_.back().window);
}

template <class Predicate> zq_window* window_list::find_window(Predicate matches) const {
    const auto found = std::ranges::find_if(entries_, matches);
    return found == entries_.end() ? nullptr : found->window;
}

zq_window* window_list::current_window() const {
    return find_window([&](const auto& entry) { return entry.window == battlefield_.current_child(); });
}

zq_window* window_list::find_window_by_type(app_window_type type) const {
    return find_window([&](const auto& entry) { return entry.type == type; });
}

zq_window* window_list::find_window_by_number(int number) const {
    return find_window([&](const auto& entry) { return entry.window->get_number() == number; });
}

zq_window* window_list::find_file_window(std::string_view path) const {
    return find_window([&](const auto& entry) { return entry.window->description() == path; });
}

void window_list::focus(zq_view& view) {
    application->focus(view);
}

bool window_list::focus_existing(app_window_type type) {
    zq_window* const window = find_window_by_type(type);
    if (window)
        focus(*window);
    return window != nullptr;
}

bounds window_list::whole_area() const {
    return {0, 0, battlefield_.width(), battlefield_.height()};
}

bounds window_list::new_window_bounds() const {
    bounds area = whole_area();
    if (project_rows_reserved_)
        area.h = project_window_bounds().y;
    return area;
}

bounds window_list::project_window_bounds() const {
    constexpr int share_of_screen = 4;
    constexpr int min_rows = 3;
    const int rows = std::min(std::max(application->height() / share_of_screen, min_rows), battlefield_.height());
    return {0, battlefield_.height() - rows, battlefield_.width(), rows};
}

int window_list::free_window_number() const {
    int number = 1;
    for (const zq_app_window_entry& entry : entries_) {
        if (entry.window->get_number() != number)
            break;
        ++number;
    }
    return number;
}

void add_info_line(zq_window& window) {
    constexpr int left_margin = 3;
    constexpr int right_margin = 2;
    const bounds inside = window.client_area();
    auto line = make<zq_statictext>(bounds{left_margin, inside.h, inside.w - left_margin - right_margin, 1}, "",
                                    text_align::left, text_style::transparent);
    line->use_screen_buffer();
    line->set_option(view_option::transparent);
    line->set_resize_rule({on_resize::stretch, on_resize::move});
    window.set_position_text(std::move(line));
}

} // namespace zq
