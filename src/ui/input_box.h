#pragma once
// A dialog that asks for one line of text.

#include "ui/bounds.h"
#include "ui/history.h"

#include <string>
#include <string_view>

namespace zq {

// `text` is offered, selected, and replaced by what was typed when the box is accepted, which is the answer. With
// history_id::file_name the text is meant for the host, and so comes in UTF-8.
[[nodiscard]] bool input_box(std::string_view title, std::string_view label, std::string& text, int max_length,
                             history_id history = history_id::none);
[[nodiscard]] bool input_box_at(const bounds& area, std::string_view title, std::string_view label, std::string& text,
                                int max_length, history_id history = history_id::none);

} // namespace zq
