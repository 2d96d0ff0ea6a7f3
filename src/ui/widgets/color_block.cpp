#include "ui/widgets/color_block.h"

#include "ui/dialog_data.h"
#include "ui/glyphs.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int dark_colors = 8;
constexpr int transparent_entry = 2 * dark_colors;
constexpr int last_color_entry = transparent_entry - 1;
constexpr int entries_per_row = 4;
constexpr int entry_width = 3;
constexpr std::string_view transparent_text = "transparent";

color color_of_entry(int entry) {
    if (entry == transparent_entry)
        return color::transparent;
    const auto dark = static_cast<color>(entry % dark_colors);
    return entry < dark_colors ? dark : lightened(dark);
}

} // namespace

void zq_color_block::init(const bounds& area, color initial) {
    zq_view::init(area, view_option::selectable);
    set_selected(initial);
}

color zq_color_block::selected() const {
    return color_of_entry(selected_);
}

void zq_color_block::set_selected(color value) {
    for (int entry = 0; entry <= transparent_entry; ++entry) {
        if (color_of_entry(entry) == value)
            selected_ = entry;
    }
    mark_dirty();
}

bool zq_color_block::handle_key(key_code key) {
    const int column = selected_ % entries_per_row;
    if (key == key_down)
        selected_ = std::min(selected_ + entries_per_row, transparent_entry);
    else if (key != key_left && key != key_right && key != key_up)
        return false;
    else if (selected_ == transparent_entry)
        selected_ = last_color_entry;
    else if (key == key_left && column > 0)
        --selected_;
    else if (key == key_right && column < entries_per_row - 1)
        ++selected_;
    else if (key == key_up && selected_ >= entries_per_row)
        selected_ -= entries_per_row;
    return true;
}

void zq_color_block::draw() {
    const auto over_background = [](color value) { return make_color_pair(value, color::transparent); };
    const auto left_of = [](int entry) { return entry % entries_per_row * entry_width; };

    clear(get_color(generic_role::body));
    for (int entry = 0; entry < transparent_entry; ++entry) {
        const color value = color_of_entry(entry);
        const int row = entry / entries_per_row;
        put_char(left_of(entry) + 1, row, over_background(value), glyph::full_block);
        put_char(left_of(entry) + 2, row, make_color_pair(value, color::black), glyph::medium_shade);
    }
    print_text(1, transparent_entry / entries_per_row, over_background(color::black), transparent_text);

    const color_pair marks = over_background(has_focus() ? color::white : color::black);
    const int span = selected_ == transparent_entry ? static_cast<int>(transparent_text.size()) + 1 : entry_width;
    put_char(left_of(selected_), selected_ / entries_per_row, marks, '>');
    put_char(left_of(selected_) + span, selected_ / entries_per_row, marks, '<');
}

int zq_color_block::data_size() const {
    return sizeof(color_block_data);
}

void zq_color_block::export_data(zq_object_stream& stream) const {
    put_record_int(stream, to_underlying(selected()));
}

void zq_color_block::import_data(zq_object_stream& stream) {
    if (const int value = get_record_int(stream); value >= 0 && value <= to_underlying(color::white))
        set_selected(static_cast<color>(value));
}

} // namespace zq
