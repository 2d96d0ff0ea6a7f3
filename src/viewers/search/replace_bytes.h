#pragma once
// Puts bytes in the place of others, moving the rest of the file when their numbers differ.

#include "core/streams/streamfile.h"

#include <cstdint>

namespace zq {

class byte_pattern;

// Replaces `old_size` bytes at each of the offsets, which ascend and don't overlap. However many they are, no byte of
// the file moves twice. Runs under the progress window and answers false when the user cancelled; the work is completed
// all the same, so that the file is never left half shifted. Throws zq_msg_exception when the file fails, and
// memory_short, having changed nothing, when the edits would not fit into memory.
[[nodiscard]] bool replace_bytes(zq_streamfile& file, std::span<const file_offset> offsets, file_offset old_size,
                                 byte_span bytes);

// Replaces every match of the pattern that begins in [start, end) and lies in the file, each found behind the one
// before, as a search from `start` would find them. The file is read, searched and written a block at a time, so the
// memory taken follows how much the file grows, not how many matches there are. Runs under the progress window. Esc
// stops the replacing, and answers false: the rest of the file is then moved into place, and the file holds the
// replacements made until then. Memory running short stops it in the same way, and then it throws memory_short. Adds
// the replacements to `count`, also when it throws zq_msg_exception because the file failed.
[[nodiscard]] bool replace_all_bytes(zq_streamfile& file, byte_pattern& pattern, file_offset start, file_offset end,
                                     byte_span bytes, std::uint64_t& count);

} // namespace zq
