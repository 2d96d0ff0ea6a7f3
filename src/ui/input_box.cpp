/*
 * Builds a modal dialog of a label, one field and the closing buttons, and changes the caller's
 * string and the history only when it does not end in button_cancel.
 */
#include "ui/input_box.h"

#include "core/strings.h"
#include "sys/terminal/code_page.h"
#include "ui/widgets/form.h"

namespace zq {
namespace {

constexpr view_size input_box_size{60, 8};
constexpr int field_indent = 3;
constexpr int field_margins = 6;

} // namespace

bool input_box(std::string_view title, std::string_view label, std::string& text, int max_length, history_id history) {
    return input_box_at(center_on_desktop(input_box_size), title, label, text, max_length, history);
}

bool input_box_at(const bounds& area, std::string_view title, std::string_view label, std::string& text, int max_length,
                  history_id history) {
    auto dialog = make<zq_dialog>(area, title);
    const int label_length = static_cast<int>(label.size());
    // A label of 5 in an area 60 wide puts the field at column 8 with a width of 49.
    const bounds field_area{label_length + field_indent, 1, area.w - label_length - field_margins, 1};
    auto& field = dialog->add<zq_strinputfield>(field_area, max_length, history);
    field.set_text(text);
    dialog->add<zq_label>(bounds{1, 1, label_length + 2, 1}, label, field);
    add_ok_cancel(*dialog);
    if (dialog->run_dialog() == button_cancel)
        return false;

    text = bytes_to_text(bytes_of(field.text()));
    if (history == history_id::file_name)
        text = typed_to_utf8(text);
    // The history gets the text after the conversions, the same string that the caller receives.
    add_history_entry(history, text);
    return true;
}

} // namespace zq
