#pragma once
// An input field that edits its bytes as hexadecimal digits.

#include "ui/widgets/input_field.h"

namespace zq {

class zq_hexinputfield : public zq_inputfield {
public:
    using zq_inputfield::init;
    void draw() override;

private:
    bool handle_key(key_code key) override;
    void scroll_to_cursor() override;

    bool edit(key_code key);
    void enter_nibble(int nibble);
    void step_left();
    void step_right();
    void jump_to(int position);
    void delete_backwards();
    // The column of the cursor, counted through all visible rows.
    [[nodiscard]] int cursor_cell();

    bool on_low_nibble_ = false;
};

} // namespace zq
