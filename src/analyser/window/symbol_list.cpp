/*
 * Lists the labels of an analysis in a dialog and sends the viewer to the chosen one. `SymbolBox`
 * works on its own rows, filled in `init` and again in `idle` when the number of symbols has
 * changed. Binary searches over the rows place the cursor and serve the prefix search, so the rows
 * must stay sorted by name.
 */
#include "analyser/window/symbol_list.h"

#include "analyser/label_names.h"
#include "core/strings.h"
#include "ui/idle.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_box.h"

#include <algorithm>

namespace zq {
namespace {

constexpr view_size dialog_size{60, 15};
constexpr bounds titles_area{1, 0, 56, 1};
constexpr bounds list_area{1, 1, 56, 12};
constexpr unsigned idle_calls_per_refresh = 500;

// Shows a copy of the labels, which it brings up to date now and then while the analysis runs.
class SymbolBox : public zq_listbox {
public:
    enum column { address_column, kind_column, name_column, columns };

    void init(const bounds& area, const Analyser& analyser) {
        zq_listbox::init(area);
        set_resize_rule(stretch_with_owner);
        analyser_ = &analyser;
        copy_symbols();
        idle_register(*this);
    }

    void select_name(std::string_view name) { goto_position(first_from(name)); }

    // Invalid in an empty list.
    Address selected_address() const {
        const std::optional<int> entry = cursor_entry();
        return entry ? rows_[*entry].address : invalid_addr;
    }

    int entry_count() const override { return static_cast<int>(rows_.size()); }
    int column_count() const override { return columns; }

    std::string entry_text(int column, int entry) const override {
        const row& shown = rows_[entry];
        switch (column) {
        case address_column: return shown.address.format_text(AddressFormat::blank_padded);
        case kind_column: return std::string(label_kind_short_name(shown.kind));
        default: return std::string(shown.name);
        }
    }

    bool idle() override {
        // While the analysis is active, one call in 500 is due. Once it is inactive each call is
        // due, and the counter stands still because the right-hand side is not evaluated.
        const bool due = !analyser_->is_active() || ++idle_calls_ % idle_calls_per_refresh == 0;
        if (due && analyser_->symbol_count() != rows_.size()) {
            const std::optional<int> entry = cursor_entry();
            // The cursor is restored by name, since new labels shift the row numbers. The view
            // outlives the clearing of the rows because it points at the analyser's text, not at
            // the row.
            const std::string_view selected = entry ? rows_[*entry].name : "";
            copy_symbols();
            select_name(selected);
            background_repaint.request();
        }
        return false;
    }

protected:
    int key_column() const override { return name_column; }

    std::optional<int> quick_find(std::string_view prefix) const override {
        // The search gives only the place where the prefix would stand, which may be past the last
        // row or hold another name, so both are checked.
        const int entry = first_from(prefix);
        return entry < entry_count() && rows_[entry].name.starts_with(prefix) ? std::optional(entry) : std::nullopt;
    }

    // In a sorted list, what the first and the last match share, all of them share.
    std::string quick_find_completion(std::string_view prefix) const override {
        const auto first = rows_.begin() + first_from(prefix);
        // From `first` on, the names with the prefix form one unbroken run, as the partition
        // search requires. Rows "sub_10", "sub_12" and "tab" with the prefix "su" give a run of
        // two and the completion "sub_1". With no match the prefix comes back unchanged, and
        // `end[-1]` is not touched.
        const auto end = std::partition_point(first, rows_.end(), [&](auto& r) { return r.name.starts_with(prefix); });
        return std::string(first == end ? prefix : first->name.substr(0, common_prefix_len(first->name, end[-1].name)));
    }

private:
    struct row {
        std::string_view name; // the analyser keeps it even after the label is gone
        Address address;
        LabelKind kind;
    };

    // Gives the first row whose name is not less than `name`, or the row count if there is none.
    // In "alpha", "beta", "delta" the name "c" gives 2.
    int first_from(std::string_view name) const {
        return static_cast<int>(std::ranges::lower_bound(rows_, name, {}, &row::name) - rows_.begin());
    }

    void copy_symbols() {
        rows_.clear();
        // Rows keep the order in which the symbols arrive; nothing sorts them afterwards, though
        // `first_from` depends on it.
        for (const Symbol* symbol : analyser_->symbols_by_name())
            rows_.push_back({symbol->name, symbol->location->addr, symbol->kind});
        update();
    }

    const Analyser* analyser_ = nullptr;
    std::vector<row> rows_;
    unsigned idle_calls_ = 0;
};

} // namespace

void show_symbols(zq_aviewer& viewer, Address at) {
    const owned<zq_dialog> dialog = make_dialog(dialog_size, "symbols");
    auto& titles = dialog->add<zq_listbox_title>(titles_area, std::vector<std::string>{"Address", "Type", "Name"});
    auto& list = dialog->add<SymbolBox>(list_area, viewer.analyser());
    list.attach_title(titles);
    if (const Symbol* label = viewer.analyser().label_at_or_before(at))
        list.select_name(label->name);
    // The selection is read from the list here, while the dialog that owns it still exists.
    if (dialog->run_dialog() != button_cancel)
        viewer.goto_address(list.selected_address());
}

} // namespace zq
