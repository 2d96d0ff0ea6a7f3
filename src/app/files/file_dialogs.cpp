#include "app/files/file_dialogs.h"

#include "ui/dialog.h"
#include "ui/input_box.h"
#include "ui/widgets/static_text.h"
#include "ui/widgets/text_list_box.h"

#include <climits>

namespace zq {

std::optional<std::string> file_dialog(std::string_view title) {
    std::string name;
    if (!input_box(title, "~name", name, PATH_MAX, history_id::file_name) || name.empty())
        return std::nullopt;
    return name;
}

std::optional<file_choice> open_file_dialog() {
    const auto name = file_dialog("open file");
    return name ? std::optional(file_choice{*name}) : std::nullopt;
}

std::optional<file_open_mode> new_file_dialog() {
    constexpr view_size dialog_size{40, 8};
    constexpr bounds label_area{0, 0, 12, 1};
    constexpr bounds list_area{0, 1, 38, 5};

    const auto dialog = make<zq_dialog>(center_on_desktop(dialog_size), "create new file");
    auto& list = dialog->add<zq_text_listbox>(list_area);
    list.add_entry(static_cast<int>(file_open_mode::text), {"text"});
    list.add_entry(static_cast<int>(file_open_mode::binary), {"binary"});
    list.update();
    dialog->add<zq_label>(label_area, "choose ~type", list);
    if (dialog->run_dialog() == button_cancel)
        return std::nullopt;
    return static_cast<file_open_mode>(*list.cursor_id());
}

} // namespace zq
