/*
 * Presents the tree of settings as directories and files. Lookups go straight to the global
 * registry, and a method that changes it passes the result through announce_change, so that a
 * success is broadcast to the views. File content takes a detour through memory: opening a node to
 * read copies it into a buffer, while writing gathers bytes that sync turns into a node. Until
 * that sync the registry stays as it was.
 */
#include "app/vfs/registry_fs.h"

#include "core/settings/registry.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "sys/path.h"
#include "ui/dialog.h"
#include "ui/registry_dialogs.h"

#include <cerrno>

namespace zq {
namespace {

// Takes the result of a change and hands it on.
int announce_change(int error = 0) {
    // A failed change sends nothing. The default argument serves a change that has already been
    // made, as in edit_node.
    if (error == 0)
        broadcast_msg(*application, msg_config_changed);
    return error;
}

// Null for any other type, so that callers test the type and get the data in one step.
const zq_registry_data_raw* raw_data_of(const zq_registry_node& node) {
    return node.type() == node_type::raw ? node.data_as<zq_registry_data_raw>() : nullptr;
}

file_status status_of(const zq_registry_node& node) {
    file_status status{.type = file_type::regular};
    status.mark_valid(status_field::type, status_field::description);
    if (node.type() == node_type::subdir) {
        status.type = file_type::directory;
    } else if (node.type() == node_type::symlink) {
        status.type = file_type::link;
    } else if (const auto* raw = raw_data_of(node)) {
        // Only a raw node's file is its value byte for byte, so only there is the size known
        // without encoding anything. For the others the size field stays unmarked.
        status.size = raw->value.size();
        status.mark_valid(status_field::size);
    }
    return status;
}

// A node as a file, to be either read or written. A raw node is just its bytes; any other is the magic, its type and
// its data object in the binary encoding.
class RegNodeFile : public zq_mem_file {
public:
    // Failures are left in the error value, where open_file finds them. A missing node gives
    // ENOENT unless it may be created, and asking to read and write at once gives EINVAL. Only
    // plain reading loads the node; a file opened to write starts empty, so what is written
    // replaces the old data as a whole.
    void init(std::string path, access_mode mode, open_mode how) {
        zq_mem_file::init({}, mode);
        path_ = std::move(path);
        may_create_ = how == open_mode::create;
        const zq_registry_node* node = registry->lookup_value(path_, last_link::keep);
        if (mode == access_mode::read_write)
            set_error(EINVAL);
        else if (!node && !may_create_)
            set_error(ENOENT);
        else if (mode == access_mode::read && !may_create_)
            store_node(*node);
    }

    void done() override {
        // Catches bytes written since the last sync, but drops the result. Vfs::close_file syncs
        // first and so gets the error, after which there is nothing left to do here.
        if (unsaved_)
            (void)sync();
        zq_mem_file::done();
    }

    bool set_access_mode(access_mode mode) override {
        // An open file accepts only the mode it already has, so one opened to read can't become
        // writable. A closed one takes whatever the base allows.
        return (get_access_mode() == access_mode::closed || mode == get_access_mode()) &&
               zq_mem_file::set_access_mode(mode);
    }

    std::size_t write_at(file_offset offset, byte_span data) override {
        // Filling the buffer in store_node happens in read mode and must not count as unsaved, or
        // done() would write the node back.
        unsaved_ = get_access_mode() == access_mode::write;
        return zq_mem_file::write_at(offset, data);
    }

    // Turns the bytes into the node's data.
    int sync() override {
        // Cleared before the outcome is known, so that done() doesn't repeat a sync that failed.
        unsaved_ = false;
        auto [type, data] = parse_node();
        if (!data)
            return EINVAL;
        // The path is looked up again at this moment. The first sync of a new file adds the node;
        // a second one finds it there and replaces its data.
        if (may_create_ && !registry->find_node(path_, last_link::keep))
            return announce_change(registry->add_node(path_, type, std::move(data)));
        return announce_change(registry->replace_node_data(path_, type, std::move(data)));
    }

private:
    static constexpr std::string_view magic = "ZQRG";

    struct parsed_node {
        node_type type = node_type::none;
        owned<zq_registry_data> data; // null when the bytes make no node
    };

    void store_node(const zq_registry_node& node) {
        const auto stream = make<zq_object_stream_bin>(*this);
        if (const auto* raw = raw_data_of(node)) {
            stream->put_binary(raw->value);
        } else {
            stream->put_binary(bytes_of(magic));
            node.store(*stream);
        }
        // Storing has moved the position, and the reader is to start at the first byte.
        seek(0);
    }

    parsed_node parse_node() const {
        const byte_span content = get_buf();
        if (content.size() < magic.size())
            return {};
        // Without the magic the content is taken as it stands: "abcdef" becomes a raw node of six
        // bytes.
        if (!text_of(content).starts_with(magic))
            return {node_type::raw, make<zq_registry_data_raw>(content)};
        const auto stream = make<zq_object_stream_bin>(make<zq_memmap_file>(content.subspan(magic.size())));
        // The type needs a statement of its own, as it must be taken from the stream before the
        // object that follows it.
        const node_type type{stream->get_int_hex(sizeof type)};
        return {type, stream->get_object_as<zq_registry_data>()};
    }

    std::string path_;
    // Lets init accept a missing node and sync add it.
    bool may_create_ = false;
    bool unsaved_ = false;
};

} // namespace

std::string RegistryFs::canonicalize(std::string_view name, std::string_view directory) const {
    // A path that can't be normalized is still answered, as the plain joined one.
    return normalize_path(name, directory).value_or(join_path(directory, name));
}

int RegistryFs::list_directory(std::vector<vfs_dir_entry>& entries, const std::string& name) const {
    entries.clear();
    // The root, written "" or "/", has no parent to go up to.
    if (!name.empty() && name != "/")
        entries.push_back(parent_directory_entry());
    // The walk goes on from the last name rather than from an iterator, and ends at the first
    // empty result.
    for (named_node next = registry->next_in_dir(name); next; next = registry->next_in_dir(name, next.name)) {
        const zq_registry_data& data = next.node->data();
        entries.push_back({std::string(next.name), status_of(*next.node), data.value_text(), data.value_color()});
    }
    return 0;
}

int RegistryFs::file_status(zq::file_status& status, const std::string& name) const {
    // One trailing slash is cut off: "/a/" is looked up as "/a", and "/" as the empty name.
    const zq_registry_node* node = registry->lookup_key(name.ends_with('/') ? name.substr(0, name.size() - 1) : name);
    if (!node)
        return EINVAL;
    status = status_of(*node);
    return 0;
}

std::vector<vfs_file_type> RegistryFs::enum_filetype() const {
    std::vector<vfs_file_type> types;
    for (const zq_registry::named_type& known : registry->node_types()) {
        // Directories are made by make_dir, so they aren't offered as a type for create_file.
        if (known.desc->type() != node_type::subdir)
            types.push_back({to_underlying(known.desc->type()), std::string(known.name)});
    }
    return types;
}

int RegistryFs::create_file(const std::string& name, std::uint32_t type) {
    return announce_change(registry->create_node(name, node_type{type}));
}

int RegistryFs::make_dir(const std::string& name) {
    return announce_change(registry->create_dir(name));
}

int RegistryFs::delete_file(const std::string& name) {
    return announce_change(registry->delete_node(name));
}

int RegistryFs::rename_file(const std::string&, const std::string&) {
    // No rename is done here: every request gets EXDEV, the error that the system's rename gives
    // between two file systems.
    return EXDEV;
}

int RegistryFs::edit_node(const std::string& name) {
    const zq_registry_node* node = registry->lookup_value(name, last_link::keep);
    if (!node)
        return ENOSYS;
    registry_dialogs dialogs;
    // The result is 0 whether or not the dialog changed something; only the broadcast depends on
    // it.
    return node->data().edit_dialog(dialogs) ? announce_change() : 0;
}

owned<zq_streamfile> RegistryFs::make_file(const std::string& name, access_mode mode, open_mode how) {
    return make<RegNodeFile>(name, mode, how);
}

} // namespace zq
