#pragma once
// A scrolling list with columns, a cursor and quick find. Subclasses supply the entries, numbered from 0; only those
// on the screen are asked for, so a list may be of any length.

#include "ui/widgets/widget.h"

#include <optional>
#include <span>

namespace zq {

class zq_listbox_title;

enum class listbox_option { none, quick_find };

// A position in a list, for a window's back history.
class zq_listbox_vstate : public Object {
public:
    void init(int top, int cursor) {
        top_entry = top;
        cursor_entry = cursor;
    }

    int top_entry = 0;
    int cursor_entry = 0;
};

class zq_listbox : public zq_widget {
public:
    void init(const bounds& area, listbox_option option = listbox_option::quick_find);

    [[nodiscard]] virtual int entry_count() const = 0;
    [[nodiscard]] virtual int column_count() const { return 1; }
    [[nodiscard]] virtual std::string entry_text(int column, int entry) const = 0;

    // Nothing in an empty list.
    [[nodiscard]] std::optional<int> cursor_entry() const;
    // Moves the cursor to the entry, or the nearest one there is, and ends quick find.
    void goto_position(int entry);
    // Both answer the steps made.
    int cursor_up(int steps);
    int cursor_down(int steps);
    // To be called after the entries have changed.
    virtual void update();

    void attach_title(zq_listbox_title& title);
    [[nodiscard]] int column_width(int column) const;
    // Columns only grow: to the longest text seen in them, or to what is asked for here.
    void widen_column(int column, int width);
    void reset_column_widths() { column_widths_.clear(); }

    // Pushes the position onto the back history of the window.
    void save_view_state();

    void handle_msg(view_msg& msg) override;
    void draw() override;
    void redraw() override;
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

protected:
    bool handle_key(key_code key) override;
    // Called whenever the cursor was placed, also by update.
    virtual void on_cursor_moved() {}
    // For a text that is shown in colours of its own rather than in those of its row.
    [[nodiscard]] virtual std::optional<color_pair> entry_color(int /*column*/, int /*entry*/) const {
        return std::nullopt;
    }
    [[nodiscard]] color_pair row_color(bool selected) const;

    // Quick find looks at the beginning of the key column's text, from the first entry on.
    [[nodiscard]] virtual int key_column() const { return 0; }
    [[nodiscard]] virtual std::string quick_find_text(int entry) const { return entry_text(key_column(), entry); }
    [[nodiscard]] virtual std::size_t matching_length(std::string_view a, std::string_view b) const;
    [[nodiscard]] virtual std::optional<int> quick_find(std::string_view prefix) const;
    // The longest beginning that all entries matching the prefix share.
    [[nodiscard]] virtual std::string quick_find_completion(std::string_view prefix) const;

    // Sets the first row and the cursor, corrected so that the cursor is shown and no row is left empty needlessly.
    void scroll_to(int top, int cursor);
    // Back to the top left, for a list that is about to be filled anew.
    void reset_position();
    void widen_columns(std::span<const std::string> texts);

private:
    friend class zq_listbox_title;

    [[nodiscard]] int visible_rows() const;
    void settle(int top, int cursor);
    int move_cursor(int steps);
    [[nodiscard]] std::optional<int> cursor_steps(key_code key) const;
    bool handle_quick_find_key(key_code key);
    bool find_typed(std::string prefix);

    [[nodiscard]] int column_x(int column) const;
    // Answers the column behind the last text.
    int print_columns(zq_view& view, int x, int row, color_pair color, std::span<const std::string> texts) const;
    [[nodiscard]] std::vector<std::vector<std::string>> shown_texts() const;
    void draw_row(int row, std::span<const std::string> texts, int text_width);
    void show_quick_find_cursor();

    bool quick_find_enabled_ = false;
    int top_entry_ = 0;
    int cursor_index_ = 0;
    int x_offset_ = 0;
    std::string quick_find_buffer_;
    std::vector<int> column_widths_;
    view_ref title_;
};

// The row of column titles above a list box; see zq_listbox::attach_title.
class zq_listbox_title : public zq_widget {
public:
    void init(const bounds& area, std::vector<std::string> texts = {});
    void set_texts(std::vector<std::string> texts);
    void draw() override;

private:
    friend class zq_listbox;

    std::vector<std::string> texts_;
    view_ref list_;
};

} // namespace zq
