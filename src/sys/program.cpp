#include "sys/program.h"

#include "sys/directory.h"
#include "sys/path.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace zq {
namespace {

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

} // namespace

bool init_system() {
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

std::string sys_program_path() {
    std::error_code ignored;
    return std::filesystem::read_symlink("/proc/self/exe", ignored);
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
