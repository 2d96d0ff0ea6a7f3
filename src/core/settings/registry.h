#pragma once
// The tree of typed nodes that holds all settings ("config/...") and palettes ("palette/...").

#include "core/settings/registry_node.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq {

enum class last_link { keep, follow };

// Paths are names joined by '/'. A leading '/' is ignored; the empty path is the root. Links before the last name are
// always followed. Operations that change the tree answer 0 or an error number.
class zq_registry : public Object {
public:
    static constexpr object_id_t class_id = make_id("REG\x00");

    struct named_type {
        std::string_view name;
        const zq_registry_node_type_desc* desc;
    };

    // An empty root and no types.
    void init();
    void add_node_type(std::string_view name, node_type type, object_id_t creator_id);

    zq_registry_node* find_node(std::string_view path, last_link link) const;
    zq_registry_node* lookup_key(std::string_view path) const { return find_node(path, last_link::follow); }
    // Null for a directory too.
    zq_registry_node* lookup_value(std::string_view path, last_link link = last_link::follow) const;
    named_node next_in_dir(std::string_view directory, std::optional<std::string_view> previous = std::nullopt) const;

    [[nodiscard]] int create_node(std::string_view path, node_type type);
    [[nodiscard]] int create_dir(std::string_view path);
    [[nodiscard]] int add_node(std::string_view path, node_type type, owned<zq_registry_data> data);
    // A link is removed, not its target.
    [[nodiscard]] int delete_node(std::string_view path);
    [[nodiscard]] int replace_node_data(std::string_view path, node_type type, owned<zq_registry_data> data);

    // In name order.
    std::vector<named_type> node_types() const;
    std::optional<named_type> node_type_by_number(node_type type) const;
    node_type node_type_by_name(std::string_view name) const;

    static bool is_valid_key_name(std::string_view name);

    object_id_t object_id() const override { return class_id; }
    int load(zq_object_stream& stream) override;
    void store(zq_object_stream& stream) const override;

private:
    zq_registry_data_stree* directory_at(std::string_view path) const;
    zq_registry_data_stree* directory_for_new(std::string_view path) const;

    owned<zq_stree> types_;
    owned<zq_registry_node> root_;
};

// Set by init_registry(); a loaded configuration replaces it.
extern owned<zq_registry> registry;

// Registers the registry's classes and starts from the built-in defaults.
bool init_registry();
void done_registry();

} // namespace zq
