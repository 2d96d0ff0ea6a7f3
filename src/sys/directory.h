#pragma once
// Listing and creating directories. Results are 0 or an error number.

#include "sys/file_status.h"

#include <string>
#include <vector>

namespace zq {

struct directory_entry {
    std::string name;
    file_status status; // of a link's target; of the link itself when it leads nowhere
};

// The entries in the host's order, "." and ".." among them except in the root.
[[nodiscard]] int sys_list_directory(std::vector<directory_entry>& entries, const std::string& directory);

// Creates the directory, and its missing parents, for this user alone.
[[nodiscard]] int sys_make_private_directory(const std::string& directory);

} // namespace zq
