#pragma once
// What the user is asked and told when a window is saved, be it a text or a binary file.

#include "core/streams/streamfile.h"

namespace zq {

// Says why not where the save would miss the file that was opened, which has been removed or replaced.
[[nodiscard]] bool reaches_opened_file(zq_streamfile& file);

// Asks whether to save over what another window or program has saved since this one read the file.
[[nodiscard]] bool may_overwrite_changes(const zq_streamfile& file);

// Both, the question only where the file has been changed.
[[nodiscard]] bool may_save_over_others(zq_streamfile& file);

void show_save_error(const zq_streamfile& file, std::string_view reason);

} // namespace zq
