#include "sys/file_replacement.h"

#include "sys/file_status.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

constexpr std::string_view temporary_prefix = ".zq-";

// Or one run as the superuser would lock users out of their own files. Nobody else may give a file away, and some
// file systems keep no rights at all, so neither failure counts.
void give_rights(const descriptor& file, const save_target& target) {
    if (!target.exists()) {
        ::fchmod(file.number(), sys_new_file_permissions());
        return;
    }
    [[maybe_unused]] const int result = ::fchown(file.number(), target.status().st_uid, target.status().st_gid);
    ::fchmod(file.number(), target.status().st_mode & all_permissions);
}

} // namespace

file_replacement::~file_replacement() {
    if (!temporary_.empty())
        sys_remove_entry(target_->folder(), temporary_);
}

int file_replacement::begin(const save_target& target) {
    target_ = &target;
    return file_.create_unique(target.folder(), temporary_prefix, temporary_);
}

int file_replacement::commit() {
    if (const int error = file_.sync())
        return error;
    give_rights(file_, *target_);
    if (const int error = file_.close())
        return error;
    const int folder = target_->folder().number();
    if (::renameat(folder, temporary_.c_str(), folder, target_->name().c_str()) != 0)
        return errno;
    temporary_.clear();
    return 0;
}

} // namespace zq
