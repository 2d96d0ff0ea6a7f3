#include "sys/program.h"

#include "sys/directory.h"
#include "sys/path.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace zq {
namespace {

constexpr char path_list_separator = ':';

// Empty when the environment names no home.
std::string user_settings_directory() {
    if (const char* base = std::getenv("XDG_CONFIG_HOME"); base && is_absolute_path(base))
        return join_path(base, "zq");
    if (const char* home = std::getenv("HOME"); home && is_absolute_path(home))
        return join_path(home, ".config/zq");
    return {};
}

// Such as one left by a run as the superuser. A file that the user has protected is still the user's choice.
bool is_someone_elses(const std::string& file) {
    file_status status;
    return sys_stat_path(status, file) == 0 && status.owner != geteuid() && !sys_can_write(file);
}

// Where a shell finds a command of that name: the first executable regular file of that name in a folder of PATH, in
// which an empty entry stands for the current folder.
std::string found_through_path(std::string_view name) {
    const char* const search = std::getenv("PATH");
    if (!search)
        return {};
    for (std::string_view folders = search;;) {
        const std::size_t end = std::min(folders.find(path_list_separator), folders.size());
        const std::string_view folder = folders.substr(0, end);
        std::string candidate = join_path(folder.empty() ? "." : folder, name);
        file_status status;
        if (sys_stat_path(status, candidate) == 0 && status.type == file_type::regular &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == folders.size())
            return {};
        folders.remove_prefix(end + 1);
    }
}

} // namespace

bool init_system() {
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

std::string sys_program_path(std::string_view invoked_name) {
    std::error_code error;
    if (std::string known = std::filesystem::read_symlink("/proc/self/exe", error); !error)
        return known;
    if (invoked_name.empty())
        return {};
    const std::string found = invoked_name.find(path_separator) == std::string_view::npos
                                  ? found_through_path(invoked_name)
                                  : std::string(invoked_name);
    if (found.empty())
        return {};
    std::string real = std::filesystem::canonical(found, error);
    return error ? std::string() : real;
}

std::string sys_settings_path(std::string_view program_path, std::string_view name) {
    const std::string beside(get_path_dir(program_path));
    if (program_path.empty() || !sys_can_write(beside) || is_someone_elses(join_path(beside, name))) {
        const std::string directory = user_settings_directory();
        if (!directory.empty() && sys_make_private_directory(directory) == 0)
            return join_path(directory, name);
    }
    return join_path(beside, name);
}

} // namespace zq
