/*
 * Lists a folder with the status of each entry, and creates folders along with their missing
 * parents.
 */
#include "sys/directory.h"

#include "sys/path.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace zq {
namespace {

struct close_directory {
    void operator()(DIR* directory) const { closedir(directory); }
};

file_status entry_status(DIR* directory, const char* name) {
    file_status status;
    // A link that leads nowhere fails the first round, and the second describes the link itself.
    // If both fail, the status returned has no field marked valid.
    for (const bool follow_links : {true, false}) {
        if (sys_stat_in_folder(status, dirfd(directory), name, follow_links) == 0)
            return status;
    }
    return {};
}

} // namespace

int sys_list_directory(std::vector<directory_entry>& entries, const std::string& directory) {
    entries.clear();
    const std::unique_ptr<DIR, close_directory> listing(opendir(directory.c_str()));
    if (!listing)
        return errno;

    // Comparing files rather than text also recognises the root under other spellings, such as
    // "//" or "/.".
    const bool is_root = sys_same_file(directory, "/");
    while (const dirent* entry = readdir(listing.get())) {
        const std::string name = entry->d_name;
        if (!is_root || (name != "." && name != ".."))
            entries.push_back({name, entry_status(listing.get(), entry->d_name)});
    }
    return 0;
}

int sys_make_private_directory(const std::string& directory) {
    const auto make = [&] { return mkdir(directory.c_str(), S_IRWXU) == 0 || errno == EEXIST ? 0 : errno; };
    const std::string parent(get_path_dir(directory));
    // For a/b/c where only a exists, the first try fails with ENOENT, the recursive call makes b,
    // and the final try makes c. A path that is its own parent stops the recursion.
    if (const int error = make(); error != ENOENT || parent == directory)
        return error;
    if (const int error = sys_make_private_directory(parent))
        return error;
    return make();
}

} // namespace zq
