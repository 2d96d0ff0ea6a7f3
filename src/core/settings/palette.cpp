/*
 * Builds palettes from the registry, and registers the class and creator of their entries.
 * load_palette() starts with missing_color in every slot, then overwrites those whose role has a
 * palette node in the chosen scheme. A scheme that is not found leaves the palette as it started.
 */
#include "core/settings/palette.h"

#include "core/atom.h"
#include "core/format.h"
#include "core/settings/palette_tables.h"
#include "core/settings/registry.h"

namespace zq {

view_palette load_palette(palette_class type, std::string_view name) {
    const palette_class_row& row = palette_class_table[to_underlying(type)];
    view_palette palette(row.roles.size(), missing_color);

    const zq_registry_node* scheme = registry->lookup_key(fmt_string("%s/%s/%s", "palette", row.name, name));
    const auto* entries = scheme ? scheme->data_as<zq_registry_data_stree>() : nullptr;
    if (!entries)
        return palette;
    for (const palette_role& role : row.roles) {
        // Links are not resolved here: a symlink in place of an entry counts as missing.
        if (const zq_registry_node* node = entries->find(role.name); node && node->type() == node_type::palette)
            palette[role.index] = node->data_as<palette_entry>()->value;
    }
    return palette;
}

bool init_pal() {
    register_classes<palette_entry>();
    atom_register(palette_entry::creator_id, &create_node_data<palette_entry>);
    return true;
}

void done_pal() {
    atom_unregister(palette_entry::creator_id);
    unregister_classes<palette_entry>();
}

} // namespace zq
