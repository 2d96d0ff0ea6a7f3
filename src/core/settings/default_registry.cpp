// The registry that the program starts with.

#include "core/atom.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/settings/palette_tables.h"
#include "core/settings/registry.h"

#include <variant>

namespace zq {
namespace {

// Each row serves twice: init_registry() registers its creator under creator_id, and
// make_default_registry() lists the type by name in the new registry.
struct type_row {
    std::string_view name;
    node_type type;
    // The subdir row keeps the default, since create_dir() makes the data of a directory directly.
    object_id_t creator_id = no_object_id;
    node_data_creator create = nullptr; // null where another step registers it
};

// symlink and string share a data class but have ids of their own. The creator behind the palette
// row's id is registered by init_pal().
constexpr type_row node_types[] = {
    {"subdir", node_type::subdir},
    {"symlink", node_type::symlink, make_id("REG\x21"), create_node_data<zq_registry_data_string>},
    {"dword", node_type::dword, make_id("REG\x22"), create_node_data<zq_registry_data_dword>},
    {"string", node_type::string, make_id("REG\x23"), create_node_data<zq_registry_data_string>},
    {"raw", node_type::raw, make_id("REG\x24"), create_node_data<zq_registry_data_raw>},
    {"palette", node_type::palette, palette_entry::creator_id},
};

struct setting_row {
    std::string_view path;
    // The alternative held picks the node type: a number becomes a dword node, text a string node.
    std::variant<std::int32_t, std::string_view> value;
};

constexpr setting_row settings[] = {
    {"config/editor/EOF", "<EOF>"},
    {"config/editor/EOL", "."},
    {"config/editor/auto indent", 1},
    {"config/editor/tab size", 5},
    {"config/misc/config format", 2},
    {"config/misc/statusline", "%a %L %t %d"},
    {"config/misc/vfs display format", "type,name:20+,|,desc,|,bsize,|,perm,|,rmtime"},
};

struct link_row {
    std::string_view path;
    std::string_view target;
};

// The targets have no leading slash, so they are names in the link's own directory:
// palette/generic/menu leads to palette/generic/gray2.
constexpr link_row links[] = {
    {"palette/generic/desktop", "black"}, {"palette/generic/dialog", "gray"}, {"palette/generic/help", "cyan"},
    {"palette/generic/keyline", "black"}, {"palette/generic/menu", "gray2"},  {"palette/generic/special", "cyan"},
    {"palette/generic/window", "blue"},
};

// Makes the directories on the way as they are needed.
void add(zq_registry& defaults, std::string_view path, node_type type, owned<zq_registry_data> data) {
    // For config/editor/EOF the slashes at 6 and 13 give config, then config/editor. A path
    // without a slash skips the loop and goes straight into the root.
    for (std::size_t end = path.find('/'); end != std::string_view::npos; end = path.find('/', end + 1)) {
        // create_dir() answers EEXIST for a directory that is there already, which would break the
        // invariant, so look first.
        if (!defaults.lookup_key(path.substr(0, end)))
            check_invariant(defaults.create_dir(path.substr(0, end)) == 0, "a built-in directory is valid");
    }
    // add_node() refuses a name that is taken, so a path may occur once in the tables.
    check_invariant(defaults.add_node(path, type, std::move(data)) == 0, "a built-in node is valid");
}

void add_setting(zq_registry& defaults, const setting_row& row) {
    if (const auto* number = std::get_if<std::int32_t>(&row.value))
        add(defaults, row.path, node_type::dword, make<zq_registry_data_dword>(*number));
    else
        add(defaults, row.path, node_type::string, make<zq_registry_data_string>(get<std::string_view>(row.value)));
}

// Writes one node for each role in each scheme that has a colour for it. Role body in scheme 3 of
// generic becomes palette/generic/gray/body with 0x0007.
void add_schemes(zq_registry& defaults, const palette_class_row& row) {
    for (std::size_t scheme = 0; scheme < row.schemes.size(); ++scheme) {
        for (const palette_role& role : row.roles) {
            const std::string path = fmt_string("palette/%s/%s/%s", row.name, row.schemes[scheme], role.name);
            if (const std::optional<color_pair> colors = role.colors[scheme])
                add(defaults, path, node_type::palette, make<palette_entry>(*colors));
        }
    }
}

owned<zq_registry> make_default_registry() {
    auto defaults = make<zq_registry>();
    for (const type_row& row : node_types)
        defaults->add_node_type(row.name, row.type, row.creator_id);
    for (const setting_row& row : settings)
        add_setting(*defaults, row);
    for (const palette_class_row& row : palette_class_table)
        add_schemes(*defaults, row);
    for (const link_row& row : links)
        add(*defaults, row.path, node_type::symlink, make<zq_registry_data_string>(row.target));
    return defaults;
}

} // namespace

// Null until init_registry() has run and again after done_registry(); settings and palettes are
// read through it without a test.
owned<zq_registry> registry;

bool init_registry() {
    register_classes<zq_registry, zq_registry_node, zq_registry_node_type_desc, zq_registry_data_stree,
                     zq_registry_data_dword, zq_registry_data_raw, zq_registry_data_string>();
    for (const type_row& row : node_types) {
        if (row.create)
            atom_register(row.creator_id, row.create);
    }
    // The defaults are filled through a local owner, so the global is set once they are complete.
    registry = make_default_registry();
    return true;
}

// Undoes init_registry() in reverse order: the tree goes first, then the creators, then the
// classes.
void done_registry() {
    registry.reset();
    for (const type_row& row : node_types) {
        // The same test as at registration, so the palette creator is left for done_pal().
        if (row.create)
            atom_unregister(row.creator_id);
    }
    unregister_classes<zq_registry, zq_registry_node, zq_registry_node_type_desc, zq_registry_data_stree,
                       zq_registry_data_dword, zq_registry_data_raw, zq_registry_data_string>();
}

} // namespace zq
