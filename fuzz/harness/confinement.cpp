// The guards below bear the C library's own names in the link, so every call of those reaches them first.
// scripts/lib/check_confinement.sh sees to it that the program has no other way to a file or a process. Calls
// on a descriptor need no guard, since opening it had one.

#include "harness/confinement.h"

#include "core/fatal.h"

#include <cerrno>
#include <filesystem>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>

namespace zq::fuzz {
namespace {

namespace fs = std::filesystem;

// The confinement in force. While it is null the guards pass every call on to the C library.
const confinement* active = nullptr;

// Whether the scratch folder itself is acceptable, or just what lies below it.
enum class reach { below_folder, folder_too };

// Compares resolved paths, so neither ".." nor a symbolic link leads out of the folder.
bool allows(const char* path, reach allowed = reach::below_folder) {
    if (!active)
        return true;
    std::error_code unresolved; // gives the empty path
    // The weak form also accepts a path whose last parts don't exist yet, as for a file about to
    // be made.
    const std::string place = fs::weakly_canonical(fs::absolute(path, unresolved), unresolved);
    // The slash at the end keeps out neighbours: for the folder /tmp/a, the path /tmp/ab/x does
    // not start with "/tmp/a/".
    const std::string inside = active->dir.path() + '/';
    // The folder may resolve with or without its final slash. It is tested apart because the
    // spelling with a slash would also pass as a path that starts with `inside`.
    const bool is_folder = place == inside || place + '/' == inside;
    if (is_folder ? allowed == reach::folder_too : place.starts_with(inside))
        return true;
    // The guards that answer -1 or null leave the reason here, so the caller sees an ordinary
    // permission error.
    errno = EACCES;
    return false;
}

// What `path` names when it is taken from the open folder `folder`: nothing when the host can't say.
std::string name_in(int folder, const char* path) {
    // The system ignores the descriptor in these two cases, and so must the check.
    if (folder == AT_FDCWD || *path == '/')
        return path;
    std::error_code unknown;
    // The link names the open folder: if descriptor 5 is open on /tmp/a, the path "b" becomes
    // /tmp/a/b.
    const fs::path folder_name = fs::read_symlink("/proc/self/fd/" + std::to_string(folder), unknown);
    return unknown ? std::string() : std::string(folder_name / path);
}

// RTLD_NEXT finds the definition that comes after this program's own; calling the function by its
// plain name would lead back into the guard. The function type is made from the arguments as
// passed, so their types must match those of the real function.
template <class Result = int, class... Args> Result call_real(const char* name, Args... args) {
    return reinterpret_cast<Result (*)(Args...)>(dlsym(RTLD_NEXT, name))(args...);
}

// Fits functions that take the path first and answer -1 on failure.
template <class... Args> int call_if_allowed(const char* name, const char* path, Args... args) {
    return allows(path) ? call_real(name, path, args...) : -1;
}

} // namespace

// The former directory is noted by the initializer, before the body moves into the scratch folder.
confinement::confinement() : previous_directory_(fs::current_path()) {
    fs::current_path(dir.path());
    getrlimit(RLIMIT_FSIZE, &previous_size_limit_);
    // Lowers the soft limit alone. The hard limit stays, so the destructor may raise the soft one
    // again without privileges.
    const rlimit size_limit{max_file_size, previous_size_limit_.rlim_max};
    // Confinements can't be nested, since there is one `active` pointer and one limit for the
    // process.
    check_invariant(!active && setrlimit(RLIMIT_FSIZE, &size_limit) == 0, "the confinement is in force");
    active = this;
}

// Members are destroyed after this body, the scratch folder among them, so by then the guards must
// let calls through and the current directory must be elsewhere.
confinement::~confinement() {
    active = nullptr;
    setrlimit(RLIMIT_FSIZE, &previous_size_limit_);
    fs::current_path(previous_directory_);
}

// Each asm label gives a guard its name in the link, while its C++ name stays clear of the
// declarations in the system headers.
int guard_open(const char* path, int flags, mode_t mode) asm("open");
DIR* guard_opendir(const char* path) asm("opendir");
int guard_mkostemp(char* path, int flags) asm("mkostemp");
int guard_mkdir(const char* path, mode_t mode) asm("mkdir");
int guard_chmod(const char* path, mode_t mode) asm("chmod");
int guard_truncate(const char* path, off_t size) asm("truncate");
int guard_remove(const char* path) asm("remove");
int guard_unlink(const char* path) asm("unlink");
int guard_rename(const char* from, const char* to) asm("rename");
int guard_openat(int folder, const char* path, int flags, mode_t mode) asm("openat");
int guard_renameat(int from_folder, const char* from, int to_folder, const char* to) asm("renameat");
int guard_unlinkat(int folder, const char* path, int flags) asm("unlinkat");
int guard_spawn(pid_t* id, const char* program, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char** arguments, char** environment) asm("posix_spawnp");

int guard_open(const char* path, int flags, mode_t mode) {
    return call_if_allowed("open", path, flags, mode);
}

// Listing the scratch folder itself is allowed, unlike changing it. Failure is a null pointer
// here, not -1.
DIR* guard_opendir(const char* path) {
    return allows(path, reach::folder_too) ? call_real<DIR*>("opendir", path) : nullptr;
}

int guard_mkostemp(char* path, int flags) {
    return call_if_allowed("mkostemp", path, flags);
}

int guard_mkdir(const char* path, mode_t mode) {
    return call_if_allowed("mkdir", path, mode);
}

int guard_chmod(const char* path, mode_t mode) {
    return call_if_allowed("chmod", path, mode);
}

int guard_truncate(const char* path, off_t size) {
    return call_if_allowed("truncate", path, size);
}

int guard_remove(const char* path) {
    return call_if_allowed("remove", path);
}

int guard_unlink(const char* path) {
    return call_if_allowed("unlink", path);
}

// Both ends must lie inside: `to` is checked here and `from` by call_if_allowed. Otherwise a file
// could be moved in or out.
int guard_rename(const char* from, const char* to) {
    return allows(to) ? call_if_allowed("rename", from, to) : -1;
}

// A folder may be opened to find names in it, as opendir may read it.
int guard_openat(int folder, const char* path, int flags, mode_t mode) {
    const reach allowed = (flags & O_DIRECTORY) != 0 ? reach::folder_too : reach::below_folder;
    return allows(name_in(folder, path).c_str(), allowed) ? call_real("openat", folder, path, flags, mode) : -1;
}

// Each path is resolved against its own folder, as the two descriptors may differ.
int guard_renameat(int from_folder, const char* from, int to_folder, const char* to) {
    return allows(name_in(from_folder, from).c_str()) && allows(name_in(to_folder, to).c_str())
               ? call_real("renameat", from_folder, from, to_folder, to)
               : -1;
}

// Removing the scratch folder itself is refused, even by way of a descriptor.
int guard_unlinkat(int folder, const char* path, int flags) {
    return allows(name_in(folder, path).c_str()) ? call_real("unlinkat", folder, path, flags) : -1;
}

// posix_spawnp answers the error number itself rather than -1 with errno, and so does the refusal.
int guard_spawn(pid_t* id, const char* program, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attributes, char** arguments, char** environment) {
    return active ? EACCES : call_real("posix_spawnp", id, program, actions, attributes, arguments, environment);
}

} // namespace zq::fuzz
