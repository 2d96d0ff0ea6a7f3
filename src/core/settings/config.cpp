/*
 * Looks up typed settings in the global registry. Both readers go through find_setting(), which
 * prefixes the name, checks the node's type and gives null after logging a failure; each reader
 * then turns null into its own fallback. Nothing is cached, so a changed setting shows at the next
 * call.
 */
#include "core/settings/config.h"

#include "core/log.h"
#include "core/settings/registry.h"

namespace zq {
namespace {

template <class Data> const Data* find_setting(std::string_view name, node_type type, std::string_view type_name) {
    const std::string key = fmt_string("/config/%s", name);
    const zq_registry_node* node = registry->lookup_value(key);
    if (!node) {
        log_message(log_level::error, "registry key '%s' not found", key);
        return nullptr;
    }
    // No conversion is tried: a string node that holds 5, read by config_dword(), gives the
    // fallback.
    if (node->type() != type) {
        const auto found = registry->node_type_by_number(node->type());
        log_message(log_level::error, "registry key '%s' not of type %s, but: %s", key, type_name,
                    found ? found->name : "?");
        return nullptr;
    }
    return node->data_as<Data>();
}

} // namespace

std::int32_t config_dword(std::string_view name, std::int32_t otherwise) {
    const auto* data = find_setting<zq_registry_data_dword>(name, node_type::dword, "dword");
    return data ? data->value : otherwise;
}

std::optional<std::string> config_string(std::string_view name) {
    const auto* data = find_setting<zq_registry_data_string>(name, node_type::string, "string");
    return data ? std::optional(data->value) : std::nullopt;
}

} // namespace zq
