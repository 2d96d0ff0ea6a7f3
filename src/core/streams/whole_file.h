#pragma once
// Writing a whole file so that a failure leaves the old one as it was. Both functions answer 0 or an error.

#include "core/streams/stream.h"

#include <functional>
#include <string>

namespace zq {

// Writes the content and answers 0, or an error to abandon the save (ECANCELED, say). The stream is buffered and
// remembers its first failure, so single writes need no check.
using content_writer = std::function<int(zq_stream&)>;

// For files that are ours (configuration, state, projects, listings): written beside the target, then renamed over it.
// The target is the file at the end of the symbolic links at `path`, which stay. A file with other hard links is
// overwritten in place, as the user's files are, so that it keeps them.
[[nodiscard]] int replace_file(const std::string& path, const content_writer& write_content);

// For the user's files: written in place, which keeps mode, owner, hard links and the target of a symbolic link. The
// content is complete before the file is touched, so it may be read from that very file. A missing file is made,
// but not at the end of a link that leads nowhere.
[[nodiscard]] int overwrite_file(const std::string& path, const content_writer& write_content);

} // namespace zq
