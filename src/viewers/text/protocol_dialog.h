#pragma once
// The dialog that lists a text editor's changes.

#include "viewers/text/undo_history.h"

namespace zq {

// The position in the history that the user wants the text to be in; nothing when the dialog is cancelled.
std::optional<std::size_t> choose_history_position(const zq_text_editor_undo& history);

} // namespace zq
