/*
 * Turns what the host reports about a file into the program's own status, stamp and type, and
 * wraps a few operations on names. The status functions all pass through one statx call and one
 * conversion, and differ only in how they point at the file and whether they follow links. The
 * stamps and the comparison of two names use the plain stat calls instead.
 */
#include "sys/file_status.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq {
namespace {

int error_of(int result) {
    return result == 0 ? 0 : errno;
}

// The nanoseconds are dropped, so times in a file_status are whole seconds; file_stamp keeps the
// finer part.
std::time_t from_host_time(const struct statx_timestamp& time) {
    return static_cast<std::time_t>(time.tv_sec);
}

file_status convert_file_status(const struct statx& host_status) {
    // statx succeeds even where no birth time is kept, and only the returned mask tells whether
    // the field was filled in.
    const bool has_birth = (host_status.stx_mask & STATX_BTIME) != 0;
    file_status status{
        .creation_time = from_host_time(has_birth ? host_status.stx_btime : host_status.stx_ctime),
        .modification_time = from_host_time(host_status.stx_mtime),
        .access_time = from_host_time(host_status.stx_atime),
        .owner = host_status.stx_uid,
        .group = host_status.stx_gid,
        .type = convert_file_mode(host_status.stx_mode),
        .permissions = host_status.stx_mode & all_permissions,
        .size = host_status.stx_size,
        .inode = host_status.stx_ino,
    };
    using enum status_field;
    // These bits add up to 0x38ff. The description bit, 0x10000, stays clear because statx
    // supplies nothing for it.
    status.mark_valid(creation_time, modification_time, access_time, owner, group, owner_permissions, group_permissions,
                      other_permissions, type, size, inode);
    return status;
}

int stat_at(file_status& status, int folder, const char* name, int flags) {
    struct statx host_status {};
    if (statx(folder, name, flags, STATX_BASIC_STATS | STATX_BTIME, &host_status) != 0)
        return errno;
    // Reached only on success, so after an error the caller's status still holds what it held
    // before.
    status = convert_file_status(host_status);
    return 0;
}

} // namespace

file_type convert_file_mode(std::uint32_t host_mode) {
    // The type is one value within the masked bits, not a set of flags, so it is compared whole:
    // 0100644 leaves 0100000, a regular file.
    switch (host_mode & S_IFMT) {
    case S_IFREG: return file_type::regular;
    case S_IFBLK: return file_type::block_device;
    case S_IFCHR: return file_type::character_device;
    case S_IFDIR: return file_type::directory;
    case S_IFIFO: return file_type::fifo;
    case S_IFLNK: return file_type::link;
    case S_IFSOCK: return file_type::socket;
    default: return file_type::unknown;
    }
}

int sys_stat_in_folder(file_status& status, int folder, const char* name, bool follow_links) {
    return stat_at(status, folder, name, follow_links ? 0 : AT_SYMLINK_NOFOLLOW);
}

int sys_stat_open_file(file_status& status, int file) {
    return stat_at(status, file, "", AT_EMPTY_PATH);
}

int sys_stat_path(file_status& status, const std::string& name) {
    return sys_stat_in_folder(status, AT_FDCWD, name.c_str(), true);
}

bool sys_same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    // A name that can't be looked up makes this false, so two missing files are never the same,
    // even under equal names.
    return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

std::optional<file_stamp> sys_file_stamp(const std::string& name) {
    return sys_file_stamp_in_folder(AT_FDCWD, name, true);
}

std::optional<file_stamp> sys_file_stamp_in_folder(int folder, const std::string& name, bool follow_links) {
    struct stat status {};
    // Any failure gives no stamp, a folder that may not be searched as well as a missing file.
    if (fstatat(folder, name.c_str(), &status, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    // The nanoseconds tell apart two writes within one second that leave the size the same, as far
    // as the file system's clock is fine enough.
    return file_stamp{status.st_ino, static_cast<std::uint64_t>(status.st_size), status.st_mtim.tv_sec,
                      status.st_mtim.tv_nsec};
}

bool sys_can_write(const std::string& name) {
    // AT_EACCESS checks with the effective user, as opening the file would; the default is the
    // real user.
    return faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) == 0;
}

int sys_remove_file(const std::string& name) {
    // std::remove also takes away an empty directory.
    return error_of(std::remove(name.c_str()));
}

int sys_rename_file(const std::string& from, const std::string& to) {
    // An existing file named `to` is replaced in one step. A move to another file system fails
    // with EXDEV, as nothing is copied.
    return error_of(std::rename(from.c_str(), to.c_str()));
}

} // namespace zq
