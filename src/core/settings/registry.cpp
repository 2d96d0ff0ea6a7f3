/*
 * Implements a tree of named nodes, with a table of node types beside it. Lookups go through a
 * path_walk, which follows symlinks and measures depth. Creation goes through directory_for_new(),
 * which checks path and name, and ends in add_node(), which matches the data to the type. Changes
 * answer 0 or an errno value. The registry owns its nodes and types, so the pointers it hands out
 * are borrowed.
 */
#include "core/settings/registry.h"

#include "core/containers/boxes.h"
#include "core/store/object_stream.h"
#include "core/strings.h"

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

constexpr char separator = '/';
constexpr unsigned max_link_hops = 20;
constexpr std::size_t max_name_length = 255;
constexpr std::size_t max_directory_length = 255;
constexpr int max_directory_depth = 128;

struct split_path {
    std::string_view directory;
    std::string_view name;
};

split_path split(std::string_view path) {
    const std::size_t last = path.rfind(separator);
    if (last == std::string_view::npos)
        return {{}, path};
    return {path.substr(0, last), path.substr(last + 1)};
}

// Goes by the data, not by type(), and accepts null, so a failed step ends the loop in
// path_walk::find().
zq_registry_data_stree* as_directory(const zq_registry_node* node) {
    return node ? node->data_as<zq_registry_data_stree>() : nullptr;
}

// One lookup. All links on the way share its count of hops.
class path_walk {
public:
    explicit path_walk(zq_registry_node& root) : root_(root) {}

    zq_registry_node* find(std::string_view path, last_link link) {
        if (path.starts_with(separator))
            path.remove_prefix(1);
        zq_registry_node* node = &root_;
        // Starts again on each call, since resolve() calls find() for a target from the root. A
        // link to /a/b met three levels down leaves 2 here, and the walk counts on from there.
        depth_ = 0;
        while (const zq_registry_data_stree* directory = as_directory(node)) {
            if (path.empty())
                return node;
            const std::size_t end = path.find(separator);
            node = directory->find(path.substr(0, end));
            ++depth_;
            // The link argument matters for the final name alone; links before it are followed in
            // either case. A trailing separator makes the last name a middle one, so its link is
            // followed too.
            if (end == std::string_view::npos)
                return link == last_link::follow ? resolve(node, *directory) : node;
            node = resolve(node, *directory);
            path.remove_prefix(end + 1);
        }
        return nullptr;
    }

    // How far below the root the node found lies, which links hide from its path.
    int depth() const { return depth_; }

private:
    // A target is a path from the root, or else a name in the link's own directory.
    zq_registry_node* resolve(zq_registry_node* node, const zq_registry_data_stree& directory) {
        while (node && node->type() == node_type::symlink) {
            // Ends a cycle, such as two links that name each other: the 21st hop gives null.
            // find() does not reset the count, which bounds the nested calls too.
            if (++hops_ > max_link_hops)
                return nullptr;
            const std::string& target = node->data_as<zq_registry_data_string>()->value;
            node = target.starts_with(separator) ? find(target, last_link::follow) : directory.find(target);
        }
        return node;
    }

    zq_registry_node& root_;
    unsigned hops_ = 0;
    int depth_ = 0;
};

bool can_start_name(char c) {
    return is_letter(c) || is_digit(c) || c == '&' || c == '-' || c == '.' || c == '_';
}

} // namespace

void zq_registry::init() {
    types_ = make<zq_stree>(compare_texts);
    root_ = make<zq_registry_node>(node_type::subdir, make<zq_registry_data_stree>());
}

void zq_registry::add_node_type(std::string_view name, node_type type, object_id_t creator_id) {
    (void)types_->insert(make<zq_data_string>(name), make<zq_registry_node_type_desc>(type, creator_id));
}

zq_registry_node* zq_registry::find_node(std::string_view path, last_link link) const {
    return path_walk(*root_).find(path, link);
}

zq_registry_node* zq_registry::lookup_value(std::string_view path, last_link link) const {
    zq_registry_node* node = find_node(path, link);
    return as_directory(node) ? nullptr : node;
}

zq_registry_data_stree* zq_registry::directory_at(std::string_view path) const {
    return as_directory(lookup_key(path));
}

named_node zq_registry::next_in_dir(std::string_view directory, std::optional<std::string_view> previous) const {
    const zq_registry_data_stree* nodes = directory_at(directory);
    return nodes ? nodes->next(previous) : named_node{};
}

// The depth is bounded so that whatever can be made can also be loaded again.
zq_registry_data_stree* zq_registry::directory_for_new(std::string_view path) const {
    const auto [directory, name] = split(path);
    if (directory.size() > max_directory_length || !is_valid_key_name(name))
        return nullptr;
    // Uses a path_walk directly, not find_node(), because the depth has to be read afterwards.
    path_walk walk(*root_);
    const zq_registry_node* node = walk.find(directory, last_link::follow);
    return walk.depth() <= max_directory_depth ? as_directory(node) : nullptr;
}

int zq_registry::create_node(std::string_view path, node_type type) {
    // Tested before the type, so that a bad path answers EINVAL even when the type is unknown.
    // ENOSYS then means that no data could be made.
    if (!directory_for_new(path))
        return EINVAL;
    const auto known = node_type_by_number(type);
    owned<zq_registry_data> data = known ? known->desc->create_data() : nullptr;
    return data ? add_node(path, type, std::move(data)) : ENOSYS;
}

int zq_registry::create_dir(std::string_view path) {
    return add_node(path, node_type::subdir, make<zq_registry_data_stree>());
}

// The caller gives the data up even when the call fails. A name that is taken answers EEXIST, and
// its node is not replaced.
int zq_registry::add_node(std::string_view path, node_type type, owned<zq_registry_data> data) {
    zq_registry_data_stree* directory = directory_for_new(path);
    if (!directory || !data || !data_fits_type(*data, type))
        return EINVAL;
    return directory->add(split(path).name, type, std::move(data)) ? 0 : EEXIST;
}

// The last name is removed from its directory as it stands, so deleting a symlink leaves its
// target in place.
int zq_registry::delete_node(std::string_view path) {
    const auto [directory, name] = split(path);
    zq_registry_data_stree* nodes = directory_at(directory);
    return nodes && nodes->del(name) ? 0 : ENOENT;
}

// Works on a symlink itself, not on its target. The type has to stay the same: a dword can't
// become a string this way.
int zq_registry::replace_node_data(std::string_view path, node_type type, owned<zq_registry_data> data) {
    zq_registry_node* node = find_node(path, last_link::keep);
    if (!node)
        return ENOENT;
    if (node->type() != type || !data || !data_fits_type(*data, type))
        return EPERM;
    node->init(type, std::move(data));
    return 0;
}

std::vector<zq_registry::named_type> zq_registry::node_types() const {
    std::vector<named_type> types;
    for (auto entry = types_->next_key(nullptr); entry.key; entry = types_->next_key(entry.key)) {
        types.push_back({static_cast<const zq_data_string*>(entry.key)->value,
                         static_cast<const zq_registry_node_type_desc*>(entry.value)});
    }
    return types;
}

// The table is keyed by name, so a number takes a scan.
std::optional<zq_registry::named_type> zq_registry::node_type_by_number(node_type type) const {
    for (const named_type& known : node_types()) {
        if (known.desc->type() == type)
            return known;
    }
    return std::nullopt;
}

node_type zq_registry::node_type_by_name(std::string_view name) const {
    const auto* desc = static_cast<const zq_registry_node_type_desc*>(types_->get(*make<zq_data_string>(name)));
    return desc ? desc->type() : node_type::none;
}

// The separator is not among the characters allowed, so a name can't split into two steps of a
// path. "tab size" passes; with a space in front it would not.
bool zq_registry::is_valid_key_name(std::string_view name) {
    return !name.empty() && name.size() <= max_name_length && name != "." && name != ".." &&
           can_start_name(name.front()) &&
           std::ranges::all_of(name, [](char c) { return can_start_name(c) || c == ' ' || c == ':'; });
}

// Reads in the order in which store() writes. The types have to be sorted by the comparison that
// init() uses, and the root has to be a directory, as each walk starts there.
int zq_registry::load(zq_object_stream& stream) {
    types_ = stream.get_object_as<zq_stree>("types");
    if (!types_ || !types_->holds_only<zq_data_string, zq_registry_node_type_desc>(compare_texts))
        return stream.fail();
    root_ = stream.get_object_as<zq_registry_node>("root");
    return as_directory(root_.get()) ? 0 : stream.fail();
}

void zq_registry::store(zq_object_stream& stream) const {
    stream.put_object(types_.get(), "types");
    stream.put_object(root_.get(), "root");
}

} // namespace zq
