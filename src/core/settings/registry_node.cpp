/*
 * Builds the registry's tree: a directory is itself node data, holding a sorted tree from names to
 * further nodes, so loading or storing one node recurses through all below it. data_fits_type() is
 * the rule that ties a node's type to the class of its data. It is applied when a node is made,
 * when one is loaded, and when a loaded type description names a creator.
 */
#include "core/settings/registry_node.h"

#include "core/atom.h"
#include "core/containers/boxes.h"
#include "core/fatal.h"
#include "core/store/object_stream.h"

namespace zq {

bool data_fits_type(const zq_registry_data& data, node_type type) {
    switch (type) {
    case node_type::subdir: return data.is_instance_of(zq_registry_data_stree::class_id);
    case node_type::symlink:
    case node_type::string: return data.is_instance_of(zq_registry_data_string::class_id);
    case node_type::dword: return data.is_instance_of(zq_registry_data_dword::class_id);
    case node_type::raw: return data.is_instance_of(zq_registry_data_raw::class_id);
    case node_type::palette: return data.is_instance_of(palette_entry::class_id);
    // Numbers without a case of their own may hold any data but a directory, which keeps
    // directories to subdir nodes.
    default: return !data.is_instance_of(zq_registry_data_stree::class_id);
    }
}

void zq_registry_node::init(node_type type, owned<zq_registry_data> data) {
    check_invariant(data && data_fits_type(*data, type), "the data fit the node's type");
    type_ = type;
    data_ = std::move(data);
}

int zq_registry_node::load(zq_object_stream& stream) {
    type_ = node_type{stream.get_int_hex(dword_field, "type")};
    data_ = stream.get_object_as<zq_registry_data>();
    // data() dereferences without a check and relies on this one. A node that fails here may hold
    // no data, but the failed stream makes get_object() answer null instead of the node.
    return data_ && data_fits_type(*data_, type_) ? 0 : stream.fail();
}

void zq_registry_node::store(zq_object_stream& stream) const {
    stream.put_int_hex(to_underlying(type_), dword_field, "type");
    stream.put_object(data_.get());
}

void zq_registry_data_stree::init() {
    tree_ = make<zq_stree>(compare_texts);
}

zq_registry_node* zq_registry_data_stree::find(std::string_view name) const {
    // The cast needs no check: add() inserts nothing but registry nodes, and load() refuses a tree
    // that holds anything else.
    return static_cast<zq_registry_node*>(tree_->get(*make<zq_data_string>(name)));
}

named_node zq_registry_data_stree::next(std::optional<std::string_view> previous) const {
    const auto [key, value] = tree_->next_key(previous ? make<zq_data_string>(*previous).get() : nullptr);
    if (!key)
        return {};
    // The name is a view of the tree's own key, so a loop that deletes the node must copy the name
    // first if it goes on from it.
    return {static_cast<const zq_data_string*>(key)->value, static_cast<zq_registry_node*>(value)};
}

bool zq_registry_data_stree::add(std::string_view name, node_type type, owned<zq_registry_data> data) {
    // The data are given up either way: if the name is taken, they go with the refused node.
    return tree_->insert(make<zq_data_string>(name), make<zq_registry_node>(type, std::move(data)));
}

bool zq_registry_data_stree::del(std::string_view name) {
    return tree_->del(*make<zq_data_string>(name));
}

int zq_registry_data_stree::load(zq_object_stream& stream) {
    tree_ = stream.get_object_as<zq_stree>("tree");
    // The order is checked too, since a tree sorted by another comparison would miss names that it
    // holds.
    return tree_ && tree_->holds_only<zq_data_string, zq_registry_node>(compare_texts) ? 0 : stream.fail();
}

void zq_registry_data_stree::store(zq_object_stream& stream) const {
    stream.put_object(tree_.get(), "tree");
}

void zq_registry_node_type_desc::init(node_type type, object_id_t creator_id) {
    type_ = type;
    creator_id_ = creator_id;
}

owned<zq_registry_data> zq_registry_node_type_desc::create_data() const {
    const auto create = atom_lookup<node_data_creator>(creator_id_);
    return create ? create() : nullptr;
}

int zq_registry_node_type_desc::load(zq_object_stream& stream) {
    type_ = node_type{stream.get_int_dec(dword_field, "type")};
    creator_id_ = stream.get_int_hex(dword_field);
    // An unknown creator is no error: the type stays, but create_data() answers null for it. A
    // known one is tried out once, so that a dword type whose creator makes strings is refused
    // here and not when a node is created.
    if (!atom_exists(creator_id_))
        creator_id_ = no_object_id;
    else if (const auto sample = create_data(); !sample || !data_fits_type(*sample, type_))
        return stream.fail();
    return stream.get_error();
}

void zq_registry_node_type_desc::store(zq_object_stream& stream) const {
    stream.put_int_dec(to_underlying(type_), dword_field, "type");
    stream.put_int_hex(creator_id_, dword_field);
}

} // namespace zq
