#pragma once
// List boxes that keep their own rows of text.

#include "ui/widgets/list_box.h"

#include <functional>

namespace zq {

struct listbox_sort_order {
    int column = 0;
    // Less than, equal to or more than 0. Without a function the texts are compared byte by byte.
    std::function<int(std::string_view, std::string_view)> compare = {};
};

class zq_text_listbox : public zq_listbox {
public:
    void init(const bounds& area, int column_count = 1, int key_column = 0,
              listbox_option option = listbox_option::quick_find);

    // One text per column. The id stays with the entry when the list is sorted: make it an index into your own data.
    void add_entry(int id, std::vector<std::string> texts);
    void clear_all();
    // Also empties the list.
    void set_columns(int column_count, int key_column);
    // The first order that tells two entries apart decides. The cursor stays on its entry.
    void sort(const std::vector<listbox_sort_order>& orders);

    [[nodiscard]] int entry_id(int entry) const { return entries_[entry].id; }
    // Nothing in an empty list.
    [[nodiscard]] std::optional<int> cursor_id() const;
    // Moves the cursor to the first entry with the id, if there is one.
    void goto_id(int id);

    [[nodiscard]] int entry_count() const override { return static_cast<int>(entries_.size()); }
    [[nodiscard]] int column_count() const override { return column_count_; }
    [[nodiscard]] std::string entry_text(int column, int entry) const override;

protected:
    [[nodiscard]] int key_column() const override { return key_column_; }

private:
    struct text_listbox_entry {
        int id;
        std::vector<std::string> texts;
    };

    [[nodiscard]] std::string_view stored_text(int column, int entry) const;

    std::vector<text_listbox_entry> entries_;
    int column_count_ = 1;
    int key_column_ = 0;
};

// The same with a quick find that ignores case.
class zq_itext_listbox : public zq_text_listbox {
protected:
    [[nodiscard]] std::size_t matching_length(std::string_view a, std::string_view b) const override;
};

} // namespace zq
