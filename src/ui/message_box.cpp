/*
 * Shows a text with a row of buttons in a dialog and answers what running that dialog returns. The
 * overload without bounds converts and cuts the text, measures the result and hands both to the
 * other overload, so the height is worked out from the same characters that are shown. There the
 * button mask is turned into a row by way of a table, the text takes the space above the row, and
 * the row is centred under it.
 */
#include "ui/message_box.h"

#include "sys/terminal/code_page.h"
#include "ui/widgets/form.h"

#include <algorithm>

namespace zq {
namespace {

struct standard_button {
    box_buttons bit;
    box_buttons replaced_by;
    button_spec button;
};

constexpr box_buttons no_buttons{};
constexpr standard_button standard_buttons[] = {
    {box_buttons::ok, no_buttons, {"O~K", button_ok}},    {box_buttons::yes, box_buttons::ok, {"~Yes", button_yes}},
    {box_buttons::no, no_buttons, {"~No", button_no}},    {box_buttons::skip, box_buttons::no, {"~Skip", button_skip}},
    {box_buttons::all, no_buttons, {"~All", button_all}}, {box_buttons::none, no_buttons, {"~None", button_none}},
    {box_buttons::cancel, no_buttons, cancel_button},
};

constexpr view_size button_size{9, 2};
constexpr int button_pitch = 10;
constexpr view_size text_margins{4, 4};
constexpr int box_width = 55;
constexpr int rows_around_text = 6;
constexpr int small_box_height = 6;
constexpr std::size_t max_text_length = 1023;

// The order of the table, not of the bits, is the order on the screen. An entry is left out when
// its `replaced_by` is in the mask too: ok, yes and no together give OK and No. Entries without a
// replacement count on `has` answering false for an empty flag.
std::vector<button_spec> chosen_buttons(box_buttons mask) {
    std::vector<button_spec> buttons;
    for (const standard_button& each : standard_buttons) {
        if (has(mask, each.bit) && !has(mask, each.replaced_by))
            buttons.push_back(each.button);
    }
    return buttons;
}

int box_height(std::string_view text, text_align align) {
    constexpr int text_width = box_width - text_margins.w;
    const int lines = static_cast<int>(std::ranges::count(text, '\n')) + 1;
    // For 120 characters without a line break, 120 / 51 is 2, so this gives 8 rows; wrapped into
    // three lines they need only 7, and 8 stands. An empty text counts as one line.
    const int usual = std::max(lines, static_cast<int>(text.size()) / text_width) + rows_around_text;
    // Long lines can wrap into more rows than that estimate leaves room for.
    const int needed = static_cast<int>(break_lines(text, text_width, align).size()) + text_margins.h;
    return std::max(usual, needed);
}

} // namespace

int message_box(const bounds& area, box_buttons buttons, std::string_view title, run_mode mode, text_align align,
                std::string_view text) {
    auto dialog =
        make<zq_dialog>(area, title, mode == run_mode::exclusive ? fixed_dialog_frame : resizable_dialog_frame);
    const std::vector<button_spec> row = chosen_buttons(buttons);
    // Without buttons the text also gets their two rows: in a box 8 high it has 4 rows above
    // buttons and 6 without.
    const int text_height = area.h - text_margins.h + (row.empty() ? button_size.h : 0);
    dialog->add<zq_statictext>(bounds{1, 0, area.w - text_margins.w, text_height}, text, align)
        .set_resize_rule(stretch_with_owner);

    // Starts half a pitch left of the middle for each button. Three buttons in a box 55 wide start
    // at 27 - 15 = 12 and stand at 12, 22 and 32, with one free column between them.
    bounds place{area.w / 2 - button_pitch / 2 * static_cast<int>(row.size()), text_height, button_size.w,
                 button_size.h};
    for (const button_spec& button : row) {
        dialog->add<zq_button>(place, button.text, button.value).set_resize_rule({.vertical = on_resize::move});
        place.x += button_pitch;
    }
    return dialog->run_dialog(mode);
}

int message_box(box_buttons buttons, std::string_view title, run_mode mode, text_align align, std::string_view text) {
    // Cut after the conversion, when a character is one byte, so that the cut cannot split a UTF-8
    // sequence.
    const std::string shown = utf8_to_cp437(text).substr(0, max_text_length);
    return message_box(center_on_desktop({box_width, box_height(shown, align)}), buttons, title, mode, align, shown);
}

bounds center_bounds() {
    return center_on_desktop({application->width() * 2 / 3, small_box_height});
}

} // namespace zq
