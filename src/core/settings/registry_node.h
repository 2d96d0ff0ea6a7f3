#pragma once
// The nodes, directories and node types that the registry is made of.

#include "core/containers/tree.h"
#include "core/settings/registry_data.h"

namespace zq {

// A stored registry may hold other numbers too.
enum class node_type : std::uint32_t {
    none = 0,
    subdir = 1,
    symlink = 2,
    dword = 3,
    string = 4,
    raw = 5,
    palette = 0x100,
};

// Whether the data are of the class that a node of that type holds.
bool data_fits_type(const zq_registry_data& data, node_type type);

// Its data always fit its type.
class zq_registry_node : public Object {
public:
    static constexpr object_id_t class_id = make_id("REG\x01");

    void init(node_type type, owned<zq_registry_data> data);

    node_type type() const { return type_; }
    zq_registry_data& data() const { return *data_; }
    template <class T> T* data_as() const { return dynamic_cast<T*>(data_.get()); }

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    node_type type_ = node_type::none;
    owned<zq_registry_data> data_;
};

// A node with its name; the node is null when there is none. Both live until the node is deleted.
struct named_node {
    std::string_view name;
    zq_registry_node* node = nullptr;

    explicit operator bool() const { return node != nullptr; }
};

// A directory: nodes in the byte order of their names.
class zq_registry_data_stree : public zq_registry_data {
public:
    static constexpr object_id_t class_id = make_id("REG\x02");

    void init();

    zq_registry_node* find(std::string_view name) const;
    // The first node after `previous`, or the first of all.
    named_node next(std::optional<std::string_view> previous) const;
    // False when the name is taken.
    [[nodiscard]] bool add(std::string_view name, node_type type, owned<zq_registry_data> data);
    bool del(std::string_view name);

    std::string value_text() const override { return {}; }
    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    owned<zq_stree> tree_;
};

using node_data_creator = owned<zq_registry_data> (*)();

template <class T> owned<zq_registry_data> create_node_data() {
    return make<T>();
}

class zq_registry_node_type_desc : public Object {
public:
    static constexpr object_id_t class_id = make_id("REG\x10");

    void init(node_type type, object_id_t creator_id);

    node_type type() const { return type_; }
    // The data of a new node; null for a type that cannot be created this way.
    owned<zq_registry_data> create_data() const;

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    node_type type_ = node_type::none;
    object_id_t creator_id_ = no_object_id;
};

} // namespace zq
