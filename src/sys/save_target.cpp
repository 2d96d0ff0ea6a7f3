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

// The folder part of a name as written, empty where it has none.
std::string folder_text(std::string_view path) {
    return path.find(path_separator) == std::string_view::npos ? std::string() : std::string(get_path_dir(path));
}

int status_of(const descriptor& file, struct stat& status) {
    return ::fstat(file.number(), &status) == 0 ? 0 : errno;
}

bool is_same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

open_for without_links(open_for purpose) {
    return purpose == open_for::updating ? open_for::updating_no_link : open_for::reading_no_link;
}

} // namespace

int save_target::find(const file_place& place) {
    // Links to folders on the way are the kernel's to follow, under its guard of shared folders.
    const int folder_error = place.folder
                                 ? folder_.duplicate(*place.folder)
                                 : folder_.open(std::string(get_path_dir(place.path)), open_for::naming_folder);
    if (folder_error)
        return folder_error;
    if (const int error = name_folder_.duplicate(folder_))
        return error;
    folder_path_ = folder_text(place.path);
    name_ = entry_name(place.path);
    refused_link_.clear();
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
        if (const int error = follow_link(entry)) {
            if (followed > 0 && is_refusal(error))
                refused_link_ = path();
            return error;
        }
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
        const std::string link_folder = folder_text(content);
        folder_path_ =
            is_absolute_path(content) || folder_path_.empty() ? link_folder : join_path(folder_path_, link_folder);
    }
    name_ = entry_name(content);
    behind_link_ = true;
    return 0;
}

int save_target::find_made() {
    descriptor entry;
    if (const int error = entry.open(folder_, name_, open_for::naming))
        return error;
    struct stat status {};
    if (const int error = status_of(entry, status))
        return error;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return refused_replaced_file;
    file_ = std::move(entry);
    status_ = status;
    return 0;
}

std::string save_target::path() const {
    return folder_path_.empty() ? name_ : join_path(folder_path_, name_);
}

int save_target::open(descriptor& file, open_for purpose) const {
    const bool for_writing = purpose != open_for::reading;
    if (const int refusal = refusal_to_open(type(), for_writing))
        return refusal;
    descriptor opened;
    if (const int error = opened.open(folder_, name_, without_links(purpose)))
        return error == ELOOP ? static_cast<int>(refused_replaced_file) : error;
    struct stat status {};
    if (const int error = status_of(opened, status))
        return error;
    if (!is_same_file(status, status_))
        return refused_replaced_file;
    file = std::move(opened);
    return 0;
}

int save_target::clear_read_only() const {
    descriptor file;
    if (const int error = open(file, open_for::reading))
        return error;
    struct stat status {};
    if (const int error = status_of(file, status))
        return error;
    return ::fchmod(file.number(), (status.st_mode & ~S_IFMT) | S_IWUSR) == 0 ? 0 : errno;
}

bool save_target::is_in_place() const {
    struct stat now {};
    return exists() && ::fstatat(folder_.number(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           is_same_file(now, status_);
}

std::optional<file_stamp> save_target::stamp() const {
    return sys_file_stamp_in_folder(folder_.number(), name_, false);
}

} // namespace zq
