/*
 * Adapts the operating system's files to the browsing interface, and holds no state between calls.
 */
#pragma once
// The disk as a file system.

#include "app/vfs/vfs.h"

namespace zq {

class LocalFs final : public Vfs {
public:
    std::string_view get_protocol_name() const override { return "local"; }
    std::string canonicalize(std::string_view name, std::string_view directory) const override;

    int list_directory(std::vector<vfs_dir_entry>& entries, const std::string& name) const override;
    int file_status(zq::file_status& status, const std::string& name) const override;
    // There is one kind, numbered 0. Nothing acts on the number, as create_file is left to the
    // base, which answers ENOSYS.
    std::vector<vfs_file_type> enum_filetype() const override { return {{0, "file"}}; }

    int delete_file(const std::string& name) override;
    int rename_file(const std::string& from, const std::string& to) override;

private:
    // Never sees "..", which compare_filenames settles first.
    int compare_ordinary_names(std::string_view a, std::string_view b) const override;
    owned<zq_streamfile> make_file(const std::string& name, access_mode mode, open_mode how) override;
};

} // namespace zq
