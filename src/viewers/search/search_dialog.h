#pragma once
// The dialog that asks what to search for, and where.

#include "ui/dialog.h"
#include "viewers/search/search_query.h"

#include <optional>

namespace zq {

class zq_listpopup;
class zq_format_viewer;
class zq_search_form;

// The upper part of the replace dialog, too.
class zq_search_dialog : public zq_dialog {
public:
    // The mode that was used last is shown first, if it is among `modes`.
    void init(view_size size, std::string_view title, search_modes modes);

    // Once accepted: remembers the mode, adds the form to its history and builds the query. Without a viewer the from
    // and to fields are not used. Throws zq_exception when the form is not filled in properly.
    search_query accept(zq_format_viewer* viewer);

protected:
    zq_listpopup& add_mode_list(int row, std::string_view label);

private:
    void show_form(int index);

    zq_xgroup* pages_ = nullptr;
    std::vector<zq_search_form*> forms_;
    zq_search_form* form_ = nullptr;
};

// Both give nothing when the dialog was cancelled or its mistake has been shown.
std::optional<search_query> run_search_dialog(zq_format_viewer& viewer, search_modes modes);
// For a view without offsets of its own: bytes are the only mode.
owned<zq_search_request> run_text_search_dialog();

} // namespace zq
