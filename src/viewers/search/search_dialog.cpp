/*
 * Asks the user for a search mode and a pattern, and turns the answers into a query. The dialog
 * stacks one form per offered mode in the same area, and the list popup picks the current one. It
 * must be initialised, run and then accepted, in that order. The functions at the end keep that
 * order for their callers and show a mistake in the form, which accept throws, in a box.
 */
#include "viewers/search/search_dialog.h"

#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"
#include "viewers/search/search_forms.h"

namespace zq {
namespace {

constexpr view_size dialog_size{50, 15};
constexpr int mode_list_width = 20;
constexpr bounds pages_area{0, 2, 48, zq_search_form::rows};
constexpr bounds form_area{0, 0, pages_area.w, pages_area.h};

// Points into the static mode table, so it outlives the dialogs; the replace dialog sets and reads
// it as well.
const search_mode_entry* last_mode = nullptr;

std::optional<search_query> ask_for_query(zq_format_viewer* viewer, search_modes modes) {
    const auto dialog = make<zq_search_dialog>(dialog_size, "search", modes);
    if (!dialog->run_dialog())
        return std::nullopt;
    try {
        return dialog->accept(viewer);
    } catch (const zq_exception& error) {
        error_box("error: %s", error.text());
        return std::nullopt;
    }
}

} // namespace

void zq_search_dialog::init(view_size size, std::string_view title, search_modes modes) {
    zq_dialog::init(center_on_desktop(size), title, movable_dialog_frame);
    zq_listpopup& list = add_mode_list(0, "~mode");
    pages_ = &add<zq_xgroup>(pages_area, view_option::selectable | view_option::postprocess, "modes");
    for (const search_mode_entry& mode : search_mode_table()) {
        if ((modes & mode.bit) != mode.bit)
            continue;
        // Row in the list and index in forms_ must stay equal, as show_form gets the one and uses
        // it as the other. The form is added last, so forms_.size() is still this mode's index.
        list.add_string(mode.name);
        if (&mode == last_mode)
            list.set_selected(static_cast<int>(forms_.size()));
        forms_.push_back(&pages_->add<zq_search_form>(form_area, mode));
    }
    list.on_change([this](int index) { show_form(index); });
    show_form(list.selected());
}

zq_listpopup& zq_search_dialog::add_mode_list(int row, std::string_view label) {
    auto& list = add<zq_listpopup>(bounds{static_cast<int>(label.size()) + 1, row, mode_list_width, 1});
    add_label(list, label, label_place::left);
    return list;
}

// Expects a valid index, so at least one mode has to be offered.
void zq_search_dialog::show_form(int index) {
    form_ = forms_[index];
    form_->select_first();
    if (has_focus())
        focus(*form_->focused_leaf());
    else
        select(*form_->focused_leaf());
    send_msg(*this, msg_dirty);
}

search_query zq_search_dialog::accept(zq_format_viewer* viewer) {
    // Set before the form is checked, so a mode is remembered even if its form has a mistake.
    last_mode = &form_->mode();
    return form_->accept(viewer);
}

std::optional<search_query> run_search_dialog(zq_format_viewer& viewer, search_modes modes) {
    return ask_for_query(&viewer, modes);
}

owned<zq_search_request> run_text_search_dialog() {
    std::optional<search_query> query = ask_for_query(nullptr, search_modes::bytes);
    return query ? std::move(query->request) : nullptr;
}

} // namespace zq
