#pragma once
// An input field that edits its bytes as hexadecimal digits.

#include "ui/widgets/input_field.h"

namespace zq {

class zq_hexinputfield : public zq_inputfield {
public:
    using zq_inputfield::init;

private:
    bool handle_key(key_code key) override;
    void scroll_to_cursor() override;
    [[nodiscard]] int cursor_cell() override;
    void draw_content() override;

    // Behind the last byte there is only a high nibble.
    void jump_to(int position, bool low_nibble = false);
    void step_left();
    void enter_nibble(int nibble);
    bool delete_byte(int position);
    bool delete_backwards();

    bool on_low_nibble_ = false;
};

} // namespace zq
