/*
 * Shows the cross references to one address and lets the user follow, search for, add or delete
 * them. `show_xrefs` runs the dialog in a loop and acts on the button that closed it. Each round
 * builds the list anew from the analyser, so a change shows up in the next one. The code that
 * changes references also tells the viewer through `analysis_changed`.
 */
#include "analyser/window/xref_dialog.h"

#include "analyser/label_names.h"
#include "analyser/window/information_dialog.h"
#include "analyser/window/place_text.h"
#include "analyser/window/xref_search.h"
#include "eval/error.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_box.h"

namespace zq {
namespace {

// `run_dialog` returns these numbers and `show_xrefs` uses them as case labels, so they must
// differ from one another and from `button_ok`.
constexpr button_spec search_button{"~Search for more XRefs", 666};
constexpr button_spec delete_button{"~Delete", 667};
constexpr button_spec add_button{"~Add", 668};

constexpr int margin = 1;
constexpr int title_rows = 1;
constexpr int button_rows = 3;
constexpr int max_address_text = 255;

// A copy of the references, since the analysis may go on behind the dialog.
class xref_list : public zq_listbox {
public:
    enum column { source_column, kind_column, function_column, columns };

    void init(const bounds& area, const Analyser& analyser, Address to) {
        zq_listbox::init(area, listbox_option::none);
        set_resize_rule(stretch_with_owner);
        analyser_ = &analyser;
        xrefs_.assign(analyser.xrefs_at(to).begin(), analyser.xrefs_at(to).end());
        update();
    }

    // Invalid in an empty list.
    Address selected_source() const {
        const std::optional<int> entry = cursor_entry();
        return entry ? xrefs_[*entry].first : invalid_addr;
    }

    int entry_count() const override { return static_cast<int>(xrefs_.size()); }
    int column_count() const override { return columns; }

    std::string entry_text(int column, int entry) const override {
        const auto& [source, kind] = xrefs_[entry];
        switch (column) {
        case source_column: return padded_text(source);
        case kind_column: return std::string(xref_kind_name(kind));
        // A source outside a known function, or in one without a label, shows "?".
        default: return place_in_function(*analyser_, source).value_or("?");
        }
    }

private:
    const Analyser* analyser_ = nullptr;
    std::vector<std::pair<Address, XrefKind>> xrefs_;
};

struct xref_choice {
    int button;
    Address source;
};

xref_choice run_xref_dialog(const Analyser& analyser, Address to) {
    const owned<zq_dialog> dialog =
        make_dialog(large_dialog_size(), fmt_string("xrefs of address %s", padded_text(to)));
    const bounds inside = dialog->client_area();
    const int width = inside.w - 2 * margin;
    auto& titles = dialog->add<zq_listbox_title>(bounds{margin, 0, width, title_rows},
                                                 std::vector<std::string>{"xref to", "type", "from function"});
    // With 20 rows inside, the list takes rows 1 to 16, row 17 stays empty and the buttons start
    // at row 18.
    auto& list =
        dialog->add<xref_list>(bounds{margin, title_rows, width, inside.h - title_rows - button_rows}, analyser, to);
    list.attach_title(titles);
    add_buttons(*dialog, margin, inside.h - button_rows + 1, {search_button, delete_button, add_button});
    const int button = dialog->run_dialog();
    // The source is read whichever button ended the dialog, and before the dialog and its list are
    // destroyed on return.
    return {button, list.selected_source()};
}

void ask_for_new_xref(zq_aviewer& viewer, Address to) {
    const std::string title = fmt_string("add xref from %s", padded_text(to));
    // Declared outside the loop, so the typed expression is kept for the next round when it could
    // not be evaluated.
    std::string text;
    while (input_box(title, "to ~address: ", text, max_address_text, history_id::goto_offset)) {
        try {
            // The expression is evaluated before anything is added, so an `eval_error` leaves the
            // references as they were and the loop asks again. Leaving the input box ends the loop
            // without a change.
            viewer.analyser().add_xref(to, viewer.evaluate_address(text), XrefKind::offset);
            viewer.analysis_changed();
            return;
        } catch (const eval_error& error) {
            error_box("%s", error.message());
        }
    }
}

void search_xrefs(zq_aviewer& viewer, Address to) {
    // The search has returned its whole result before the first reference is added, so the
    // additions cannot affect what it finds.
    for (const Address source : find_mentions(viewer.analyser(), to))
        viewer.analyser().add_xref(to, source, XrefKind::offset);
    viewer.analysis_changed();
}

} // namespace

void show_xrefs(zq_aviewer& viewer, Address at) {
    Analyser& analyser = viewer.analyser();
    if (analyser.xrefs_at(at).empty()) {
        if (confirmation_box("No xrefs for address %s!\nSearch for xrefs?", padded_text(at)))
            search_xrefs(viewer, at);
        // Still empty when the user declined or the search found nothing; then no dialog opens.
        // Inside the loop below there is no such check, so deleting the last reference brings the
        // dialog back with an empty list, from which one can still search or add.
        if (analyser.xrefs_at(at).empty())
            return;
    }
    for (;;) {
        const auto [button, source] = run_xref_dialog(analyser, at);
        switch (button) {
        case search_button.value: search_xrefs(viewer, at); break;
        case add_button.value: ask_for_new_xref(viewer, at); break;
        case delete_button.value:
            // The viewer is told only if a reference was really removed.
            if (analyser.delete_xref(at, source))
                viewer.analysis_changed();
            break;
        case button_ok: viewer.goto_address(source); return;
        default: return;
        }
    }
}

} // namespace zq
