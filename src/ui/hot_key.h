#pragma once
// Texts in which '~' marks the letter that chooses a button, label or menu entry.

#include "ui/draw_buffer.h"
#include "ui/keys.h"

#include <string>
#include <string_view>

namespace zq {

class zq_view;

class hot_text {
public:
    hot_text() = default;
    explicit hot_text(std::string_view marked);

    // Without the mark.
    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] int length() const { return static_cast<int>(text_.size()); }

    // Whether the key is the hot character in lower case, or Alt with it.
    [[nodiscard]] bool is_hot_char(key_code key) const;
    [[nodiscard]] bool is_hot_alt_key(key_code key) const;

    void draw(zq_view& view, int x, int y, color_pair color, color_pair hot_color) const;

private:
    std::string text_;
    std::size_t hot_position_ = std::string::npos;
};

} // namespace zq
