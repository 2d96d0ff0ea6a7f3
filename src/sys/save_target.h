#pragma once
// The file that a save under a name goes to, found once: the end of the name's symbolic links, held open together
// with the folder that holds it. Whatever the save checks and writes is then this very file, and a new file takes
// its place in this very folder, however the names change meanwhile. A file that is kept open for a later save holds
// its target from the opening on, so that the save reaches the file that was read or is refused.

#include "sys/descriptor.h"
#include "sys/file_status.h"

#include <optional>
#include <string>
#include <utility>

#include <sys/stat.h>

namespace zq {

// A file's name and, for a file that is named after an open one, the folder that held the open one's name: the
// name's folder part then stands for that very folder, whatever has become of the folder's name since.
struct file_place {
    file_place(std::string name) : path(std::move(name)) {} // a name alone is found by its name
    file_place(std::string name, const descriptor& held_folder) : path(std::move(name)), folder(&held_folder) {}

    std::string path;                   // as written, for messages
    const descriptor* folder = nullptr; // borrowed for as long as the place is used
};

// Operations that can fail answer 0 or an errno value or a refusal (sys/refusal.h).
class save_target {
public:
    // Follows a link only where this user made it: a link of another user's could send the save anywhere that this
    // user may write. Another's answers refused_link_of_another_user, a link that leads to nothing ENOLINK, too many
    // links ELOOP. A name that doesn't exist is no error: the file is then to be made.
    [[nodiscard]] int find(const file_place& place);

    // After a save has made the file that find() didn't find: holds it, if it is this user's regular file, and
    // otherwise answers refused_replaced_file.
    [[nodiscard]] int find_made();

    bool exists() const { return file_.is_open(); }
    bool is_behind_link() const { return behind_link_; }
    file_type type() const { return convert_file_mode(status_.st_mode); }
    // Which replacing it under this name would cut off.
    bool has_other_names() const { return status_.st_nlink > 1; }
    const struct stat& status() const { return status_; }

    // Where the file is, or is to be made, for messages: the name's folder as it was written, and the links' own.
    std::string path() const;
    const descriptor& folder() const { return folder_; }
    // The folder that the name itself lies in, before any of its links: where files named after it belong.
    const descriptor& name_folder() const { return name_folder_; }
    // In folder().
    const std::string& name() const { return name_; }
    // The link on the way that find() refused, for messages; empty when it refused none, or the name itself.
    const std::string& refused_link() const { return refused_link_; }

    // The file that was found, and no other: a file that has taken its name since answers refused_replaced_file.
    // Only the kinds of file that the program opens are opened (refusal_to_open()), for reading or updating.
    [[nodiscard]] int open(descriptor& file, open_for purpose) const;
    // Adds the owner's write bit to the file that was found and keeps all its other rights, or answers why not as
    // open() does: the rights of a file that has taken its name since stay as they are.
    [[nodiscard]] int clear_read_only() const;
    // Whether the file that was found still has its name in its folder.
    bool is_in_place() const;
    // Of whatever has the name in the folder now; nothing when nothing has.
    std::optional<file_stamp> stamp() const;

private:
    [[nodiscard]] int follow_link(const descriptor& link);

    descriptor folder_;
    descriptor name_folder_;
    std::string folder_path_; // for messages; empty for the current folder
    std::string name_;
    std::string refused_link_;
    descriptor file_; // only names it
    struct stat status_ {};
    bool behind_link_ = false;
};

} // namespace zq
