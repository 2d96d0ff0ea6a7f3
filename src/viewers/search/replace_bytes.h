#pragma once
// Puts bytes in the place of others, moving the rest of the file when their numbers differ.

#include "core/streams/streamfile.h"

namespace zq {

// Replaces `old_size` bytes at each of the offsets, which ascend and don't overlap. However many they are, no byte of
// the file moves twice. Runs under the progress window and answers false when the user cancelled; the work is completed
// all the same, so that the file is never left half shifted. Throws zq_msg_exception when the file fails.
[[nodiscard]] bool replace_bytes(zq_streamfile& file, std::span<const file_offset> offsets, file_offset old_size,
                                 byte_span bytes);

} // namespace zq
