/*
 * Lists the initial state and then the changes in order, so that a row's number is also a position
 * in the history and the chosen row can be returned as it is.
 */
#include "viewers/text/protocol_dialog.h"

#include "ui/widgets/form.h"
#include "ui/widgets/text_list_box.h"

namespace zq {
namespace {

constexpr int column_count = 2;
constexpr std::size_t max_description_length = 1023;

constexpr int five_sixths_of(int length) {
    return length * 5 / 6;
}

} // namespace

std::optional<std::size_t> choose_history_position(const zq_text_editor_undo& history) {
    auto dialog =
        make_dialog({five_sixths_of(application->width()), five_sixths_of(application->height())}, "protocol");
    auto& list = dialog->add<zq_text_listbox>(dialog->client_area(), column_count);
    list.set_resize_rule(stretch_with_owner);

    const auto add_row = [&](const std::string& description) {
        // The count before adding is the new row's number: 0 for the initial state, 3 for the
        // state after the third change.
        const int position = list.entry_count();
        list.add_entry(
            position, {history.is_clean_at(position) ? "disk" : "    ", description.substr(0, max_description_length)});
    };
    add_row("--- initial state ---");
    for (const owned<zq_undo_data>& change : history.changes())
        add_row(change->describe());
    list.update();
    // Needs the rows in place; the dialog opens on the state the text is in now.
    list.goto_position(static_cast<int>(history.get_current_position()));

    if (!dialog->run_dialog())
        return std::nullopt;
    return list.cursor_id();
}

} // namespace zq
