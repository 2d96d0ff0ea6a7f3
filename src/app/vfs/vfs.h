#pragma once
// The one interface to the trees that can be browsed: the disk and the settings registry.

#include "core/color.h"
#include "core/streams/disk_file.h"
#include "sys/file_status.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

constexpr std::string_view parent_directory_name = "..";

struct vfs_dir_entry {
    std::string name;
    file_status status;
    std::string description = {};
    std::optional<color_pair> description_color = {};

    bool is_directory() const { return status.has(status_field::type) && status.type == file_type::directory; }
};

// The entry "..", of which nothing is known but that it is a directory.
vfs_dir_entry parent_directory_entry();

struct vfs_file_type {
    std::uint32_t number;
    std::string name;

    bool operator==(const vfs_file_type&) const = default;
};

// Names are absolute, with '/' between their parts. An int result is 0 or an error number; ENOSYS stands for what a
// file system does not do.
class Vfs {
public:
    virtual ~Vfs() = default;

    virtual std::string_view get_protocol_name() const = 0;
    virtual std::string canonicalize(std::string_view name, std::string_view directory) const = 0;
    // Below, at or above 0. ".." comes before everything.
    int compare_filenames(std::string_view a, std::string_view b) const;

    // In any order, without ".".
    [[nodiscard]] virtual int list_directory(std::vector<vfs_dir_entry>& entries, const std::string& name) const = 0;
    [[nodiscard]] virtual int file_status(zq::file_status& status, const std::string& name) const = 0;
    // What create_file can be asked for.
    virtual std::vector<vfs_file_type> enum_filetype() const = 0;

    [[nodiscard]] virtual int create_file(const std::string& name, std::uint32_t type);
    [[nodiscard]] virtual int make_dir(const std::string& name);
    [[nodiscard]] virtual int delete_file(const std::string& name) = 0;
    [[nodiscard]] virtual int rename_file(const std::string& from, const std::string& to) = 0;
    // Lets the user change the entry in a dialog.
    virtual int edit_node(const std::string& name);

    // Leaves `file` null when it fails.
    [[nodiscard]] int open_file(owned<zq_streamfile>& file, const std::string& name, access_mode mode, open_mode how);
    // Answers whether all that was written has arrived.
    [[nodiscard]] static int close_file(owned<zq_streamfile> file);

private:
    virtual int compare_ordinary_names(std::string_view a, std::string_view b) const = 0;
    // A failure is the file's error value.
    virtual owned<zq_streamfile> make_file(const std::string& name, access_mode mode, open_mode how) = 0;
};

// The disk comes first.
std::span<Vfs* const> file_systems();

struct vfs_location {
    Vfs* file_system;
    std::string path;
};

// A URL is "protocol:path", or a path on the disk that holds no ':'. Nothing for an unknown protocol.
std::optional<vfs_location> parse_url(std::string_view url);

} // namespace zq
