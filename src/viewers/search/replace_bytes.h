#pragma once
// Puts bytes in the place of others, moving the rest of the file when their numbers differ.

#include "core/streams/streamfile.h"

namespace zq {

// Runs under the progress window when there is something to move. Answers false when the user cancelled; the
// replacement is completed all the same, so that the file is never left half shifted. Throws zq_msg_exception when the
// file fails.
[[nodiscard]] bool replace_bytes(zq_streamfile& file, file_offset offset, file_offset old_size, byte_span bytes);

} // namespace zq
