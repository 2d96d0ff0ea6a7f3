#pragma once
// What the user is asked and told when a window is saved, be it a text or a binary file.

#include "core/streams/streamfile.h"

namespace zq {

// Says why not where the save would miss the file that was opened, which has been removed or replaced; asks where
// another window or program has saved the file since this one read it.
[[nodiscard]] bool may_save_over_others(zq_streamfile& file);

void show_save_error(const zq_streamfile& file, std::string_view reason);

} // namespace zq
