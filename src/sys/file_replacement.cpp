#include "sys/file_replacement.h"

#include "sys/file_status.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr int max_name_attempts = 100;

// Or one run as the superuser would lock users out of their own files. Nobody else may give a file away, and some
// file systems keep no rights at all, so neither failure counts.
void inherit_rights(const descriptor& file, const struct stat& status) {
    [[maybe_unused]] const int result = ::fchown(file.number(), status.st_uid, status.st_gid);
    ::fchmod(file.number(), status.st_mode & all_permissions);
}

} // namespace

file_replacement::~file_replacement() {
    if (!temporary_.empty())
        ::unlinkat(target_->folder().number(), temporary_.c_str(), 0);
}

int file_replacement::begin(const save_target& target) {
    target_ = &target;
    if (const int error = create_beside())
        return error;
    if (target.exists())
        inherit_rights(file_, target.status());
    return 0;
}

int file_replacement::create_beside() {
    const std::string stem = ".zq-" + std::to_string(::getpid()) + "-";
    int error = EEXIST;
    for (int attempt = 0; attempt < max_name_attempts && error == EEXIST; ++attempt) {
        const std::string name = stem + std::to_string(attempt);
        error = file_.open(target_->folder(), name, open_for::creating_anew);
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
    const int folder = target_->folder().number();
    if (::renameat(folder, temporary_.c_str(), folder, target_->name().c_str()) != 0)
        return errno;
    temporary_.clear();
    return 0;
}

} // namespace zq
