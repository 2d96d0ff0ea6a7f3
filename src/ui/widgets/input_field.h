#pragma once
// What the text and hex input fields share: a buffer with a cursor and a selection, which two fields can show at once.

#include "ui/widgets/widget.h"

namespace zq {

class zq_inputfield : public zq_widget {
public:
    // May hold any byte, NUL included.
    [[nodiscard]] const std::string& text() const { return buffer_->text; }
    // Cuts the text to the maximum length, selects it and puts the cursor behind it.
    void set_text(std::string_view text);
    // Does nothing for a position at or beyond the end.
    void set_cursor(int position);
    // From now on this field shows and edits the other's buffer.
    void attach(zq_inputfield& other);

    void draw() override;
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

protected:
    struct line_buffer {
        std::string text;
        int max_length = 0;
        int cursor = 0;
        int selection_start = 0; // equal to the end when nothing is selected
        int selection_end = 0;

        [[nodiscard]] int length() const { return static_cast<int>(text.size()); }
        [[nodiscard]] std::string_view selection() const;
        // False at the maximum length.
        bool insert_byte(int position, char byte);
        // Leaves the cursor and the selection on the bytes they were on.
        void erase(int position, int count);
        // Moves the end of the selection that is at `from` to `to`, or else selects what lies between them.
        void select_range(int from, int to);
        void drop_selection() { selection_start = selection_end = 0; }
    };

    void init(const bounds& area, int max_length);

    [[nodiscard]] line_buffer& buffer() { return *buffer_; }
    // The columns between the two that show the '<' and '>' marks.
    [[nodiscard]] int row_length() const;
    [[nodiscard]] int visible_cells() const { return row_length() * std::max(1, height()); }
    // Moves the cursor back by a row of that many bytes, and the text with it when the cursor is in the first row.
    void row_up(int bytes_per_row);

    // Cells are counted through all the rows, from the first one shown.
    [[nodiscard]] color_pair field_color() const;
    void draw_cells(int first_cell, std::string_view text, color_pair color);
    void draw_mark(int x, int y, char mark);
    virtual void draw_content() = 0;
    [[nodiscard]] virtual int cursor_cell() = 0;
    // Changes the display offset just enough to show the cursor.
    virtual void scroll_to_cursor() = 0;

    int display_offset_ = 0;
    bool insert_mode_ = true;

private:
    std::shared_ptr<line_buffer> buffer_;
    bool attached_ = false;
};

} // namespace zq
