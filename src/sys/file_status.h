#pragma once
// What is known about a file, and the operations on a file by name. Results are 0 or an error number.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

namespace zq {

// The bits of `file_status::valid`.
enum class status_field : std::uint32_t {
    creation_time = 0x1,
    modification_time = 0x2,
    access_time = 0x4,
    owner = 0x8,
    group = 0x10,
    owner_permissions = 0x20,
    group_permissions = 0x40,
    other_permissions = 0x80,
    type = 0x800,
    size = 0x1000,
    inode = 0x2000,
    description = 0x10000,
};

enum class file_type : std::uint8_t { unknown, regular, block_device, character_device, directory, fifo, link, socket };

constexpr std::uint32_t permission_owner_read = 0400;
constexpr std::uint32_t permission_owner_write = 0200;
constexpr std::uint32_t permission_owner_execute = 0100;
constexpr std::uint32_t all_permissions = 0777;

struct file_status {
    std::uint32_t valid = 0;       // which of the other fields hold data
    std::time_t creation_time = 0; // the birth where the file system keeps it, else the last change of the status
    std::time_t modification_time = 0;
    std::time_t access_time = 0;
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    file_type type = file_type::unknown;
    std::uint32_t permissions = 0; // rwxrwxrwx
    std::uint64_t size = 0;
    std::uint64_t inode = 0;

    bool has(status_field field) const { return (valid & static_cast<std::uint32_t>(field)) != 0; }

    template <class... Fields> void mark_valid(Fields... fields) {
        valid |= (static_cast<std::uint32_t>(fields) | ...);
    }
};

// The type bits of a host mode.
file_type convert_file_mode(std::uint32_t host_mode);

// Follows symbolic links.
[[nodiscard]] int sys_stat_path(file_status& status, const std::string& name);

// `name` taken from the open folder `folder` (a descriptor) unless it is absolute.
[[nodiscard]] int sys_stat_in_folder(file_status& status, int folder, const char* name, bool follow_links);

// Of the file that the descriptor `file` has open.
[[nodiscard]] int sys_stat_open_file(file_status& status, int file);

// Whether both names exist and lead to one file, through whatever links.
bool sys_same_file(const std::string& a, const std::string& b);

// Differs once the file under a name has been written to or replaced.
struct file_stamp {
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::time_t seconds = 0;
    long nanoseconds = 0;

    bool operator==(const file_stamp&) const = default;
};

// Nothing when there is no such file.
std::optional<file_stamp> sys_file_stamp(const std::string& name);
std::optional<file_stamp> sys_file_stamp_in_folder(int folder, const std::string& name, bool follow_links);

// Whether this user may write to the file or, for a directory, create files in it.
bool sys_can_write(const std::string& name);

// Only for names that the user has just chosen for this very action: they act on whatever the names lead to now.
[[nodiscard]] int sys_remove_file(const std::string& name);
[[nodiscard]] int sys_rename_file(const std::string& from, const std::string& to);

} // namespace zq
