#pragma once
// Writing a whole file so that a failure leaves the old one as it was. Both functions answer 0 or an error.

#include "core/streams/stream.h"
#include "sys/save_target.h"

#include <functional>
#include <string>

namespace zq {

// Answers 0 where a save may go to the target that has been found, or the reason for refusing it. The target exists
// when it is to be replaced, and can be opened for reading.
using target_check = std::function<int(const save_target&)>;

// For files that are ours (configuration, state, projects, listings): written beside the target, then renamed over it.
// The target is the file at the end of the symbolic links at `path`, which stay, if this user made them all. A file
// with other hard links, or in a folder that this user may not write to, is overwritten in place, as the user's files
// are. The check sees what would be replaced before anything is written.
[[nodiscard]] int replace_file(const std::string& path, const content_writer& write_content,
                               const target_check& check = {});

// Whether replace_file() would come as far as writing, and otherwise why not.
[[nodiscard]] int check_replace_file(const file_place& place, const target_check& check = {});

// Is handed the finished content of a save that writes in place, before the file is touched; it stays readable
// through a duplicate of that descriptor whatever becomes of the saved file. Answers 0, or an error to abandon the
// save.
using content_keeper = std::function<int(const descriptor&)>;

// The first step of replace_file() and overwrite_file(): finds the target at `path` and refuses what writing to it
// would refuse, before anything is written. A caller that asks the user in between goes on with one of the two
// functions below, which write to the target that it has found.
[[nodiscard]] int find_target(save_target& target, const file_place& place, const target_check& check = {});
[[nodiscard]] int replace_target(const save_target& target, const content_writer& write_content);
// The sizes that a save in place saw where it answered refused_file_resized_while_copied: of the file, and of the copy
// of its old content, which then differ. Someone else is writing to that file, so its old content can't be told.
struct backup_sizes {
    file_offset file = 0;
    file_offset copy = 0;
};
[[nodiscard]] int overwrite_target(const save_target& target, const content_writer& write_content,
                                   const content_keeper& keep = {}, backup_sizes* resized = nullptr);

// For the user's files: written in place, which keeps mode, owner, hard links and the target of a symbolic link, which
// is followed as replace_file() follows it. The content is complete before the file is touched, so it may be read
// from that very file. A missing file is made, but not at the end of a link that leads nowhere.
//
// Until the new content is whole, the old waits beside the file, under a name that begins with "." and the file's
// name, then ".zq-old-", or in the temporary folder where this user may not make files beside it. Signals that would
// end the program wait as well, so only a SIGKILL or a loss of power leaves that copy behind.
[[nodiscard]] int overwrite_file(const std::string& path, const content_writer& write_content,
                                 const content_keeper& keep = {});

// Why a save failed, for "NAME: REASON". A refusal of a link that lies on the way names that link.
std::string save_error_text(int error, std::string_view refused_link = {});

} // namespace zq
