#include "sys/file_replacement.h"

#include "sys/file_status.h"
#include "sys/path.h"

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr int max_name_attempts = 100;

// Renaming needs no right on the target itself, so what opening it would refuse is refused here.
int check_replaceable(const std::string& target, const struct stat& status) {
    if (S_ISLNK(status.st_mode))
        return 0;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    return S_ISREG(status.st_mode) && sys_can_write(target) ? 0 : EACCES;
}

// Or one run as the superuser would lock users out of their own files. Nobody else may give a file away, and some
// file systems keep no rights at all, so neither failure counts.
void inherit_rights(const descriptor& file, const struct stat& status) {
    [[maybe_unused]] const int result = ::fchown(file.number(), status.st_uid, status.st_gid);
    ::fchmod(file.number(), status.st_mode & all_permissions);
}

} // namespace

file_replacement::~file_replacement() {
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

int file_replacement::begin(const std::string& target) {
    struct stat status {};
    const bool exists = ::lstat(target.c_str(), &status) == 0;
    if (const int error = exists ? check_replaceable(target, status) : 0)
        return error;
    if (const int error = create_beside(target))
        return error;
    if (exists && S_ISREG(status.st_mode))
        inherit_rights(file_, status);
    target_ = target;
    return 0;
}

int file_replacement::create_beside(const std::string& target) {
    const std::string stem = join_path(get_path_dir(target), ".zq-" + std::to_string(::getpid()) + "-");
    int error = EEXIST;
    for (int attempt = 0; attempt < max_name_attempts && error == EEXIST; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        error = file_.open(name, open_for::creating_anew);
        if (error == 0)
            temporary_ = name;
    }
    return error;
}

int file_replacement::commit() {
    if (const int error = file_.sync())
        return error;
    if (const int error = file_.close())
        return error;
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
        return errno;
    temporary_.clear();
    return 0;
}

} // namespace zq
