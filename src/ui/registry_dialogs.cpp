/*
 * Edits registry values in modal dialogs: numbers and strings through an input box, colours
 * through two colour blocks. A number travels as text and is parsed strictly on the way back.
 * Numbers and colour pairs are written to the caller's variable only once the input is accepted,
 * so a cancel leaves them as they were.
 */
#include "ui/registry_dialogs.h"

#include "ui/input_box.h"
#include "ui/widgets/color_block.h"
#include "ui/widgets/form.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace zq {
namespace {

constexpr int max_number_length = 31;
constexpr int max_string_length = 255;
constexpr view_size dialog_size{50, 15};
constexpr bounds foreground_area{2, 1, 16, 5};
constexpr bounds background_area{20, 1, 16, 5};

// Blanks and a sign may come first; nothing may follow.
std::optional<std::int32_t> parse_decimal(std::string_view text) {
    // For a text of blanks alone the search gives npos; the minimum turns that into the length,
    // and the empty rest then fails to parse.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    // from_chars accepts a minus but no plus. The plus of "+-5" is kept so that the text is
    // refused instead of read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // " +42" gives 42, while "42 " and "4x" stop before the end and 2147483648 is out of range.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

bool registry_dialogs::edit_dword(std::int32_t& value) {
    std::string text = std::to_string(value);
    if (!input_box("edit dword", "number", text, max_number_length))
        return false;
    const auto number = parse_decimal(text);
    // Text that is no number keeps the old value and answers false, just as a cancel does.
    value = number.value_or(value);
    return number.has_value();
}

bool registry_dialogs::edit_string(std::string& value) {
    // A longer value, from a hand-edited file, must not be cut just by being looked at.
    return input_box("edit string", "string", value, std::max(max_string_length, static_cast<int>(value.size())));
}

bool registry_dialogs::edit_raw() {
    return make_dialog(dialog_size, "edit data_raw")->run_dialog() != button_cancel;
}

bool registry_dialogs::edit_palette_entry(color_pair& value) {
    const auto dialog = make_dialog(dialog_size, "edit palette entry");
    // The dialog owns both blocks, so their selection has to be read before `dialog` goes out of
    // scope.
    auto& foreground = dialog->add<zq_color_block>(foreground_area, foreground_of(value));
    add_label(foreground, "~foreground");
    auto& background = dialog->add<zq_color_block>(background_area, background_of(value));
    add_label(background, "~background");
    if (dialog->run_dialog() == button_cancel)
        return false;
    value = make_color_pair(foreground.selected(), background.selected());
    return true;
}

} // namespace zq
