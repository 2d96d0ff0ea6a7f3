#pragma once
// The list in which an input field offers its history. Del takes an entry out of the history.

#include "ui/dialog.h"
#include "ui/history.h"
#include "ui/widgets/list_box.h"

namespace zq {

class zq_history_popup_dialog : public zq_dialog {
public:
    void init(const bounds& area, history_id history);

    // The index of the entry under the cursor; nothing when the history is empty.
    [[nodiscard]] std::optional<int> selected() const { return list_->cursor_entry(); }
    [[nodiscard]] std::string_view default_palette_name() const override { return "blue"; }

private:
    zq_listbox* list_ = nullptr;
};

} // namespace zq
