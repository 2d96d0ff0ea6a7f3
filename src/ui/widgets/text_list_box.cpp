#include "ui/widgets/text_list_box.h"

#include "core/strings.h"

#include <algorithm>
#include <numeric>

namespace zq {

void zq_text_listbox::init(const bounds& area, int column_count, int key_column, listbox_option option) {
    zq_listbox::init(area, option);
    set_columns(column_count, key_column);
}

void zq_text_listbox::set_columns(int column_count, int key_column) {
    column_count_ = column_count;
    key_column_ = key_column;
    reset_column_widths();
    clear_all();
}

void zq_text_listbox::add_entry(int id, std::vector<std::string> texts) {
    texts.resize(column_count_);
    widen_columns(texts);
    entries_.push_back({id, std::move(texts)});
    mark_dirty();
}

void zq_text_listbox::clear_all() {
    entries_.clear();
    reset_position();
}

std::string zq_text_listbox::entry_text(int column, int entry) const {
    return std::string(stored_text(column, entry));
}

std::string_view zq_text_listbox::stored_text(int column, int entry) const {
    if (column < 0 || column >= column_count_ || entry < 0 || entry >= entry_count())
        return {};
    return entries_[entry].texts[column];
}

std::optional<int> zq_text_listbox::cursor_id() const {
    const auto entry = cursor_entry();
    return entry ? std::optional(entry_id(*entry)) : std::nullopt;
}

void zq_text_listbox::goto_id(int id) {
    if (const auto found = std::ranges::find(entries_, id, &text_listbox_entry::id); found != entries_.end())
        goto_position(static_cast<int>(found - entries_.begin()));
}

void zq_text_listbox::sort(const std::vector<listbox_sort_order>& orders) {
    const int cursor = cursor_entry().value_or(0);
    std::vector<int> sorted(entries_.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    std::ranges::stable_sort(sorted, [&](int a, int b) {
        for (const listbox_sort_order& order : orders) {
            const std::string_view first = stored_text(order.column, a);
            const std::string_view second = stored_text(order.column, b);
            if (const int difference = order.compare ? order.compare(first, second) : first.compare(second))
                return difference < 0;
        }
        return false;
    });

    std::vector<text_listbox_entry> rearranged;
    rearranged.reserve(sorted.size());
    for (const int entry : sorted)
        rearranged.push_back(std::move(entries_[entry]));
    entries_ = std::move(rearranged);
    goto_position(static_cast<int>(std::ranges::find(sorted, cursor) - sorted.begin()));
}

std::size_t zq_itext_listbox::matching_length(std::string_view a, std::string_view b) const {
    return common_prefix_len_nocase(a, b);
}

} // namespace zq
