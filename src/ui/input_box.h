#pragma once
// A dialog that asks for one line of text.

#include "ui/bounds.h"
#include "ui/history.h"

#include <string>
#include <string_view>

namespace zq {

// `text` is offered, selected, and replaced by what was typed when the box is accepted, which is the answer.
[[nodiscard]] bool input_box(std::string_view title, std::string_view label, std::string& text, int max_length,
                             history_id history = history_id::none);
[[nodiscard]] bool input_box_at(const bounds& area, std::string_view title, std::string_view label, std::string& text,
                                int max_length, history_id history = history_id::none);

} // namespace zq
