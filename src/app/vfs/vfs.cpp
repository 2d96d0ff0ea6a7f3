/*
 * Holds what the file systems have in common: the place of ".." in the order, the refusal of
 * optional operations, the handling of errors around make_file, and the way from a URL to a file
 * system and path.
 */
#include "app/vfs/vfs.h"

#include "app/vfs/local_fs.h"
#include "app/vfs/registry_fs.h"

#include <cerrno>

namespace zq {

vfs_dir_entry parent_directory_entry() {
    vfs_dir_entry entry{std::string(parent_directory_name), {.type = file_type::directory}};
    entry.status.mark_valid(status_field::type);
    return entry;
}

int Vfs::compare_filenames(std::string_view a, std::string_view b) const {
    // For ".." and "x" this is 0 - 1 = -1, the other way round 1, and for two ".." 0.
    if (a == parent_directory_name || b == parent_directory_name)
        return int{b == parent_directory_name} - int{a == parent_directory_name};
    return compare_ordinary_names(a, b);
}

int Vfs::create_file(const std::string&, std::uint32_t) {
    return ENOSYS;
}

int Vfs::make_dir(const std::string&) {
    return ENOSYS;
}

int Vfs::edit_node(const std::string&) {
    return ENOSYS;
}

int Vfs::open_file(owned<zq_streamfile>& file, const std::string& name, access_mode mode, open_mode how) {
    file = make_file(name, mode, how);
    // The error lives in the file, so it is read before the file is dropped. make_file must not
    // return null, even on failure.
    const int error = error_number_of(file->get_error());
    if (error != 0)
        file.reset();
    return error;
}

int Vfs::close_file(owned<zq_streamfile> file) {
    // Only a writable file is synced, and a sync error takes precedence over one that the file
    // already held.
    const int error = has(file->get_access_mode(), access_mode::write) ? file->sync() : 0;
    return error_number_of(error != 0 ? error : file->get_error());
}

std::span<Vfs* const> file_systems() {
    static LocalFs local;
    static RegistryFs settings;
    static Vfs* const all[] = {&local, &settings};
    return all;
}

std::optional<vfs_location> parse_url(std::string_view url) {
    // The first colon ends the protocol: "reg:/a:b" is the path "/a:b" in the registry, while
    // "/tmp/a:b" asks for a protocol "/tmp/a" and gives nothing.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return vfs_location{file_systems().front(), std::string(url)};
    for (Vfs* file_system : file_systems()) {
        if (file_system->get_protocol_name() == url.substr(0, colon))
            return vfs_location{file_system, std::string(url.substr(colon + 1))};
    }
    return std::nullopt;
}

} // namespace zq
