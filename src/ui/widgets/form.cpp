#include "ui/widgets/form.h"

namespace zq {
namespace {

constexpr view_size button_size{10, 2};
constexpr int button_gap = 2;
constexpr int button_padding = 3;
constexpr view_size button_corner_distance{1, 5};

int button_width(const button_spec& button) {
    return std::max(button_size.w, hot_text(button.text).length() + button_padding);
}

} // namespace

owned<zq_dialog> make_dialog(view_size size, std::string_view title, frame_style style) {
    return make<zq_dialog>(center_on_desktop(size), title, style);
}

void add_label(zq_view& widget, std::string_view text, label_place place) {
    zq_group& group = *widget.owner();
    const bounds at = group.relative_bounds(widget);
    const int length = hot_text(text).length();
    const bounds area =
        place == label_place::above ? bounds{at.x, at.y - 1, length, 1} : bounds{at.x - length - 1, at.y, length, 1};
    group.add<zq_label>(area, text, widget);
}

zq_strinputfield& add_field(zq_group& group, const bounds& area, std::string_view label, int max_length,
                            history_id history, label_place place) {
    auto& field = group.add<zq_strinputfield>(area, max_length, history);
    add_label(field, label, place);
    return field;
}

zq_checkboxes& add_checkboxes(zq_group& group, const bounds& area, std::initializer_list<std::string_view> items) {
    return group.add<zq_checkboxes>(area, items);
}

void add_buttons(zq_group& group, int x, int y, std::initializer_list<button_spec> buttons) {
    for (const button_spec& button : buttons) {
        const bounds area{x, y, button_width(button), button_size.h};
        group.add<zq_button>(area, button.text, button.value).set_resize_rule({.vertical = on_resize::move});
        x += area.w + button_gap;
    }
}

void add_buttons(zq_dialog& dialog, std::initializer_list<button_spec> buttons) {
    int x = dialog.width() - button_corner_distance.w;
    for (const button_spec& button : buttons)
        x -= button_width(button) + button_gap;
    add_buttons(dialog, x, dialog.height() - button_corner_distance.h, buttons);
}

} // namespace zq
