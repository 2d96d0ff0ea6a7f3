#pragma once
// Everything needed to build a dialog, and short ways to do it:
//
//     auto dialog = make_dialog({60, 8}, "goto");
//     auto& address = add_field(*dialog, address_area, "~address", max_address, history_id::goto_offset);
//     add_ok_cancel(*dialog);
//     if (dialog->run_dialog())
//         go_to(address.text());

#include "ui/dialog.h"
#include "ui/widgets/button.h"
#include "ui/widgets/cluster.h"
#include "ui/widgets/hex_field.h"
#include "ui/widgets/static_text.h"
#include "ui/widgets/string_field.h"

#include <initializer_list>

namespace zq {

// An empty dialog in the middle of the application.
[[nodiscard]] owned<zq_dialog> make_dialog(view_size size, std::string_view title,
                                           frame_style style = resizable_dialog_frame);

enum class label_place { above, left };

// Labels a widget that is already in a group, in the row above it or ending one column before it.
void add_label(zq_view& widget, std::string_view text, label_place place = label_place::above);

// A text field at `area` with its label.
zq_strinputfield& add_field(zq_group& group, const bounds& area, std::string_view label, int max_length,
                            history_id history = history_id::none, label_place place = label_place::above);

zq_checkboxes& add_checkboxes(zq_group& group, const bounds& area, std::initializer_list<std::string_view> items);

struct button_spec {
    std::string_view text;
    int value;
};
constexpr button_spec ok_button{"O~k", button_ok};
constexpr button_spec cancel_button{"~Cancel", button_cancel};

// A row of buttons, two rows high, from (x, y) to the right. It moves with the bottom edge.
void add_buttons(zq_group& group, int x, int y, std::initializer_list<button_spec> buttons);
// The same in the bottom right corner of a dialog, from the fifth row from its bottom edge.
void add_buttons(zq_dialog& dialog, std::initializer_list<button_spec> buttons);
inline void add_ok_cancel(zq_dialog& dialog) {
    add_buttons(dialog, {ok_button, cancel_button});
}

} // namespace zq
