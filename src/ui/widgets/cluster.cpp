#include "ui/widgets/cluster.h"

#include "ui/dialog.h"
#include "ui/dialog_data.h"
#include "ui/glyphs.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t max_items = 32;
constexpr int text_indent = 4;
constexpr int column_overhead = 5;

} // namespace

void zq_cluster::init(const bounds& area, std::span<const std::string_view> items) {
    zq_view::init(area, view_option::own_buffer | view_option::selectable | view_option::postprocess);
    items = items.first(std::min(items.size(), max_items));
    items_.assign(items.begin(), items.end());
}

void zq_cluster::set_cursor(int index) {
    cursor_ = std::clamp(index, 0, std::max(0, item_count() - 1));
    mark_dirty();
}

bool zq_cluster::handle_key(key_code key) {
    switch (key) {
    case key_up: set_cursor(cursor_ - 1); return true;
    case key_down: set_cursor(cursor_ + 1); return true;
    case key_left: set_cursor(cursor_ - height()); return true;
    case key_right: set_cursor(cursor_ + height()); return true;
    default: return false;
    }
}

void zq_cluster::draw() {
    const color_pair focused = get_color(generic_role::cluster_focused);
    const color_pair unfocused = get_color(generic_role::cluster_unfocused);
    clear(has_focus() ? focused : unfocused);
    int x = 0;
    int y = 0;
    int longest = 0;
    for (int index = 0; index < item_count(); ++index) {
        if (y == height()) {
            x += longest + column_overhead;
            y = longest = 0;
        }
        draw_item(index, x, y++, has_focus() && index == cursor_ ? focused : unfocused);
        longest = std::max(longest, static_cast<int>(item(index).size()));
    }
}

void zq_checkboxes::set_mask(std::uint32_t mask) {
    mask_ = mask;
    mark_dirty();
}

bool zq_checkboxes::handle_key(key_code key) {
    if (key != key_space || item_count() == 0)
        return zq_cluster::handle_key(key);
    toggle(cursor());
    return true;
}

bool zq_checkboxes::handle_hot_key(key_code key) {
    for (int index = 0; index < item_count(); ++index) {
        if (hot_text(item(index)).is_hot_alt_key(key)) {
            toggle(index);
            set_cursor(index);
            application->focus(*this);
            return true;
        }
    }
    return false;
}

void zq_checkboxes::draw_item(int index, int x, int y, color_pair color) {
    print_text(x, y, color, is_checked(index) ? "[X]" : "[ ]");
    hot_text(item(index)).draw(*this, x + text_indent, y, color, get_color(generic_role::cluster_shortcut));
}

int zq_checkboxes::data_size() const {
    return sizeof(checkboxes_data);
}

void zq_checkboxes::export_data(zq_object_stream& stream) const {
    put_record_int(stream, static_cast<int>(mask_));
}

void zq_checkboxes::import_data(zq_object_stream& stream) {
    set_mask(static_cast<std::uint32_t>(get_record_int(stream)));
}

void zq_radioboxes::draw_item(int index, int x, int y, color_pair color) {
    print_text(x, y, color, "( )");
    if (index == selected())
        put_char(x + 1, y, color, glyph::bullet);
    print_text(x + text_indent, y, color, item(index));
}

int zq_radioboxes::data_size() const {
    return sizeof(radioboxes_data);
}

void zq_radioboxes::export_data(zq_object_stream& stream) const {
    put_record_int(stream, selected());
}

void zq_radioboxes::import_data(zq_object_stream& stream) {
    set_selected(get_record_int(stream));
}

} // namespace zq
