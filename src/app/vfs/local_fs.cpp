/*
 * Serves the disk by handing each request to the system layer and passing its error numbers on.
 */
#include "app/vfs/local_fs.h"

#include "sys/directory.h"
#include "sys/path.h"

#include <cerrno>

namespace zq {

std::string LocalFs::canonicalize(std::string_view name, std::string_view directory) const {
    // The directory matters only for a relative name; an absolute one ignores it.
    return sys_full_path(is_absolute_path(name) ? std::string(name) : join_path(directory, name));
}

int LocalFs::list_directory(std::vector<vfs_dir_entry>& entries, const std::string& name) const {
    std::vector<directory_entry> found;
    const int error = sys_list_directory(found, name);
    entries.clear();
    entries.reserve(found.size());
    for (directory_entry& entry : found) {
        // Only "." is dropped, so a ".." that was found stays. Whatever was found is handed over
        // even when the error isn't 0.
        if (entry.name != ".")
            entries.push_back({std::move(entry.name), entry.status});
    }
    return error;
}

int LocalFs::file_status(zq::file_status& status, const std::string& name) const {
    return sys_stat_path(status, name);
}

int LocalFs::delete_file(const std::string& name) {
    // A relative name gets ENOENT without a call to the system, so a deletion never depends on the
    // process's current directory.
    return is_absolute_path(name) ? sys_remove_file(name) : ENOENT;
}

int LocalFs::rename_file(const std::string& from, const std::string& to) {
    return sys_rename_file(from, to);
}

int LocalFs::compare_ordinary_names(std::string_view a, std::string_view b) const {
    return sys_compare_filenames(a, b);
}

owned<zq_streamfile> LocalFs::make_file(const std::string& name, access_mode mode, open_mode how) {
    return make<zq_file>(name, mode, how);
}

} // namespace zq
