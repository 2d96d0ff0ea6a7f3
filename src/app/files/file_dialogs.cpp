/*
 * Runs the dialogs that choose a file name, an open mode or the type of a new file. The two that
 * ask for a name share make_browser() and run_browser(), and differ in the row for the mode that
 * open_file_dialog() adds. Cancelling gives an empty optional in all three.
 */
#include "app/files/file_dialogs.h"

#include "app/browser/file_browser.h"
#include "sys/path.h"
#include "ui/history.h"
#include "ui/widgets/list_popup.h"
#include "ui/widgets/static_text.h"

namespace zq {
namespace {

// The dialog has the same size in both uses, while `inner` is the browser's share of it: 17 rows,
// or 15 where row 16 holds the mode list.
owned<FileBrowser> make_browser(std::string_view title, view_size inner) {
    constexpr view_size dialog_size{60, 20};
    return make<FileBrowser>(center_on_desktop(dialog_size), inner, title, "local:" + sys_current_directory());
}

std::optional<std::string> run_browser(FileBrowser& browser) {
    auto name = browser.run_dialog() == button_cancel ? std::nullopt : browser.chosen_path();
    // Only a name that was really chosen enters the history.
    if (name)
        add_history_entry(history_id::file_name, *name);
    return name;
}

} // namespace

std::optional<std::string> file_dialog(std::string_view title) {
    constexpr view_size inner{58, 17};
    return run_browser(*make_browser(title, inner));
}

std::optional<file_choice> open_file_dialog() {
    constexpr view_size inner{58, 15};
    constexpr bounds label_area{1, 16, 4, 1};
    constexpr bounds mode_area{6, 16, 12, 1};
    // Keeps the mode row at the bottom when the dialog is resized.
    constexpr resize_rule with_bottom_edge{.vertical = on_resize::move};

    const auto browser = make_browser("open file", inner);
    auto& mode = browser->add<zq_listpopup>(mode_area);
    for (const char* text : {"autodetect", "binary", "text"}) // in the order of file_open_mode
        mode.add_string(text);
    mode.set_resize_rule(with_bottom_edge);
    browser->add<zq_label>(label_area, "~mode", mode).set_resize_rule(with_bottom_edge);

    const auto name = run_browser(*browser);
    if (!name)
        return std::nullopt;
    // The index of the selected string is cast straight to the mode, so index 2, "text", becomes
    // file_open_mode::text. A new mode needs the same position in both lists.
    return file_choice{*name, static_cast<file_open_mode>(mode.selected())};
}

std::optional<file_open_mode> new_file_dialog() {
    constexpr view_size dialog_size{40, 8};
    constexpr bounds label_area{0, 0, 12, 1};
    constexpr bounds list_area{0, 1, 38, 5};

    const auto dialog = make<zq_dialog>(center_on_desktop(dialog_size), "create new file");
    auto& list = dialog->add<zq_text_listbox>(list_area);
    // Here the mode is the entry's id, so the order of the entries is free: "text" comes first
    // though its value is 2.
    list.add_entry(static_cast<int>(file_open_mode::text), {"text"});
    list.add_entry(static_cast<int>(file_open_mode::binary), {"binary"});
    list.update();
    dialog->add<zq_label>(label_area, "choose ~type", list);
    if (dialog->run_dialog() == button_cancel)
        return std::nullopt;
    // Relies on the cursor being on an entry, so the list must not be left empty.
    return static_cast<file_open_mode>(*list.cursor_id());
}

} // namespace zq
