/*
 * Takes the first '~' out of a label and remembers the position of the letter after it, which then
 * serves both key matching and drawing.
 */
#include "ui/hot_key.h"

#include "core/strings.h"
#include "ui/view.h"

namespace zq {

hot_text::hot_text(std::string_view marked) : text_(marked) {
    const std::size_t mark = text_.find('~');
    // A mark at the very end has no letter to point at and stays in the text.
    if (mark == std::string::npos || mark + 1 == text_.size())
        return;
    text_.erase(mark, 1);
    // For "Sa~ve" the mark is at 2, and after the erase index 2 holds 'v'.
    hot_position_ = mark;
}

bool hot_text::is_hot_char(key_code key) const {
    return hot_position_ != std::string::npos && key == static_cast<unsigned char>(to_lower(text_[hot_position_]));
}

bool hot_text::is_hot_alt_key(key_code key) const {
    return is_hot_char(alt_key_to_letter(key));
}

void hot_text::draw(zq_view& view, int x, int y, color_pair color, color_pair hot_color) const {
    view.print_text(x, y, color, text_);
    if (hot_position_ != std::string::npos)
        view.put_char(x + static_cast<int>(hot_position_), y, hot_color, text_[hot_position_]);
}

} // namespace zq
