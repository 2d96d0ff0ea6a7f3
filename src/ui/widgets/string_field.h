#pragma once
// A line editor with a selection, the clipboard keys and a history.

#include "ui/history.h"
#include "ui/widgets/input_field.h"

namespace zq {

class zq_strinputfield : public zq_inputfield {
public:
    // Down opens the history; adding accepted texts to it (add_history_entry) is the caller's choice.
    void init(const bounds& area, int max_length, history_id history = history_id::none);

private:
    bool handle_key(key_code key) override;
    void scroll_to_cursor() override;
    [[nodiscard]] int cursor_cell() override;
    void draw_content() override;

    bool edit(key_code key);
    bool move_by_key(key_code key);
    bool use_clipboard(key_code key);
    void type(char ch);
    void move_cursor(int position, bool shifted);
    void row_down();
    void copy_selection();
    void delete_selection();
    void paste();
    void choose_from_history();

    history_id history_ = history_id::none;
    bool fresh_ = true;           // the next character replaces the whole text
    bool selection_mode_ = false; // cursor keys select without Shift
};

} // namespace zq
