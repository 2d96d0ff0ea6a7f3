#pragma once
// The settings registry as a file system. Every change is announced to the views, which reread their settings.

#include "app/vfs/vfs.h"

namespace zq {

class RegistryFs final : public Vfs {
public:
    std::string_view get_protocol_name() const override { return "reg"; }
    std::string canonicalize(std::string_view name, std::string_view directory) const override;

    int list_directory(std::vector<vfs_dir_entry>& entries, const std::string& name) const override;
    int file_status(zq::file_status& status, const std::string& name) const override;
    std::vector<vfs_file_type> enum_filetype() const override;

    int create_file(const std::string& name, std::uint32_t type) override;
    int make_dir(const std::string& name) override;
    int delete_file(const std::string& name) override;
    int rename_file(const std::string& from, const std::string& to) override;
    // Of a link, the target's name is edited: that is how a colour scheme is chosen.
    int edit_node(const std::string& name) override;

private:
    int compare_ordinary_names(std::string_view a, std::string_view b) const override { return a.compare(b); }
    owned<zq_streamfile> make_file(const std::string& name, access_mode mode, open_mode how) override;
};

} // namespace zq
