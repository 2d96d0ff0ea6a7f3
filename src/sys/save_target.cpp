#include "sys/save_target.h"

#include "sys/path.h"
#include "sys/refusal.h"

#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr int max_links_followed = 40; // as the kernel follows

// The name of a folder's own entry stands for the folder: "dir/" and "dir/." are the folder itself.
std::string entry_name(std::string_view path) {
    const std::string_view name = get_path_filename(path);
    return name.empty() ? "." : std::string(name);
}

int status_of(const descriptor& file, struct stat& status) {
    return ::fstat(file.number(), &status) == 0 ? 0 : errno;
}

} // namespace

int save_target::find(const std::string& name) {
    // Links to folders on the way are the kernel's to follow, under its guard of shared folders.
    if (const int error = folder_.open(std::string(get_path_dir(name)), open_for::naming_folder))
        return error;
    name_ = entry_name(name);
    file_ = {};
    status_ = {};
    behind_link_ = false;
    for (int followed = 0;; ++followed) {
        descriptor entry;
        if (const int error = entry.open(folder_, name_, open_for::naming)) {
            status_ = {};
            return error == ENOENT && behind_link_ ? ENOLINK : error == ENOENT ? 0 : error;
        }
        if (const int error = status_of(entry, status_))
            return error;
        if (!S_ISLNK(status_.st_mode)) {
            file_ = std::move(entry);
            return 0;
        }
        if (followed == max_links_followed)
            return ELOOP;
        if (const int error = follow_link(entry))
            return error;
    }
}

// Reads the link itself, through the descriptor that its owner was taken from.
int save_target::follow_link(const descriptor& link) {
    if (status_.st_uid != ::geteuid())
        return refused_link_of_another_user;
    std::string content(PATH_MAX, '\0');
    const ssize_t size = ::readlinkat(link.number(), "", content.data(), content.size());
    if (size < 0)
        return errno;
    content.resize(static_cast<std::size_t>(size));
    if (content.find(path_separator) != std::string::npos) {
        descriptor folder;
        if (const int error = folder.open(folder_, std::string(get_path_dir(content)), open_for::naming_folder))
            return error == ENOENT ? ENOLINK : error;
        folder_ = std::move(folder);
    }
    name_ = entry_name(content);
    behind_link_ = true;
    return 0;
}

std::string save_target::path() const {
    return join_path(folder_.path(), name_);
}

int save_target::open(descriptor& file, open_for purpose) const {
    switch (type()) {
    case file_type::regular: return file.open_again(file_, purpose);
    case file_type::directory: return EISDIR;
    default: return EACCES;
    }
}

} // namespace zq
