/*
 * Shows the resource directory of a PE image as a tree, with directories as branches and the
 * resources themselves as leaves. The tree is built once from the entries in the group's shared
 * data. Choosing a leaf first pushes a view state with the chosen node and then opens the data in
 * the hex view; when that state comes back in a message, the node is selected again. A missing or
 * corrupted directory gives no page.
 */
#include "core/log.h"
#include "formats/common/pages.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"
#include "ui/message_box.h"
#include "ui/widgets/tree_view.h"

namespace zq {
namespace {

constexpr text_table_row resource_types[] = {
    {1, "cursors"},
    {2, "bitmaps"},
    {3, "icons"},
    {4, "menus"},
    {5, "dialogs"},
    {6, "string tables"},
    {7, "font directories"},
    {8, "fonts"},
    {9, "accelerators"},
    {10, "custom resource data"},
    {11, "message tables"},
    {12, "group cursors"},
    {14, "group icons"},
    {16, "version information"},
    {17, "dialog includes"},
    {19, "pnp"},
    {20, "vxd"},
    {21, "animated cursors"},
};

// Keeps the low byte of a language id for the lookup: 0x0407 and 0x0c07 both give 7, "german". The
// full id is still shown beside the name.
constexpr std::uint16_t primary_language_mask = 0xff;
constexpr text_table_row languages[] = {
    {7, "german"}, {9, "english"}, {10, "spanish"}, {12, "french"}, {16, "italian"}};

// Attached to a tree node to say where its data lies in the file; nodes without it cannot be
// opened.
struct zq_pe_resource_leaf : Object {
    void init(file_offset data_offset, std::uint32_t data_size) {
        offset = data_offset;
        size = data_size;
    }

    file_offset offset = 0;
    std::uint32_t size = 0;
};

// Remembers the chosen node by its tree_node value, which has meaning only for the tree that it
// came from.
struct zq_pe_resource_viewer_vstate : Object {
    void init(tree_node selected) { node = selected; }

    tree_node node = tree_root;
};

// A name takes precedence over an id. With the type table, id 3 with two children reads "ID 0003,
// icons [2]"; an id not in the table is shown as a bare number. The count is the announced one,
// which need not equal the number of children listed.
std::string directory_text(const pe_resource_entry& entry, text_table id_names) {
    if (entry.name)
        return fmt_string("%s [%d]", *entry.name, entry.announced_children);
    if (const char* name = lookup_text(entry.id, id_names))
        return fmt_string("ID %04x, %s [%d]", entry.id, name, entry.announced_children);
    return fmt_string("ID %04x [%d]", entry.id, entry.announced_children);
}

std::string resource_text(std::uint16_t language, const pe_resource_data& data) {
    const std::string place =
        data.offset ? fmt_string("%08x", *data.offset) : fmt_string("? (rva %08x, currupt)", data.rva);
    return fmt_string("resource, %s (%04x) offset %s size %08x",
                      lookup_text(language & primary_language_mask, languages, "unknown language"), language, place,
                      data.size);
}

class zq_pe_resource_viewer : public zq_static_treeview {
public:
    void init(const bounds& area, zq_format_group& group, const pe_resources& resources) {
        zq_static_treeview::init(area, pe_resources_name);
        group_ = &group;
        const tree_node top = add_node(tree_root, "pe resources");
        // Only this top level gets the type names. Below it, ids are not types, so add_entries
        // recurses without a table and id 3 is not called "icons" there.
        add_entries(top, resources.types, resource_types);
        set_expanded(top, true);
        update();
    }

    void handle_msg(view_msg& msg) override {
        const auto* state = msg.data1.object<zq_pe_resource_viewer_vstate>();
        // Both the type of the object and the message must match. A handled message is cleared and
        // kept from the base class; everything else goes on to it.
        if (state && msg.msg == msg_restore_view_state) {
            restore_view_state(*state);
            clear_msg(msg);
            return;
        }
        zq_static_treeview::handle_msg(msg);
    }

protected:
    void leaf_chosen(tree_node node) override {
        const auto* leaf = node_data<zq_pe_resource_leaf>(node);
        // Directories, and resources whose rva has no file offset, carry no leaf data.
        if (!leaf)
            return;
        // The state must be pushed before the hex view opens, so that it describes this page with
        // the node still chosen.
        send_msg(*application, msg_push_view_state, make_view_state(node), this);
        show_in_hex_view(*group_, leaf->offset, leaf->size);
    }

private:
    static owned<zq_pe_resource_viewer_vstate> make_view_state(tree_node node) {
        return make<zq_pe_resource_viewer_vstate>(node);
    }
    void restore_view_state(const zq_pe_resource_viewer_vstate& state) { select_node(state.node); }

    void add_entries(tree_node parent, const std::vector<pe_resource_entry>& entries, text_table id_names = {}) {
        for (const pe_resource_entry& entry : entries) {
            // An entry with data is a resource, and its id is then the language; an entry without
            // data is a directory and is descended into.
            if (const std::optional<pe_resource_data>& data = entry.data) {
                add_node(parent, resource_text(entry.id, *data),
                         data->offset ? make<zq_pe_resource_leaf>(*data->offset, data->size) : nullptr);
            } else {
                add_entries(add_node(parent, directory_text(entry, id_names)), entry.children);
            }
        }
    }

    // Not owned; the group must outlive the viewer, which uses it whenever a leaf is chosen.
    zq_format_group* group_ = nullptr;
};

} // namespace

owned<zq_view> pe_resources_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const auto& pe = group.get_shared_data<zq_pe_shared>();
    if (!pe.resources)
        return nullptr;
    if (pe.resources->corrupted) {
        error_box("%s: PE resource directory seems to be corrupted.", file.get_filename());
        return nullptr;
    }
    // The offset is dereferenced here, so a directory not marked as corrupted must have one.
    log_message(log_level::information, "%s: PE: reading resource directory at offset %08x, rva %08x",
                file.get_filename(), *pe.resources->offset, pe.headers.directory(pe_directory_index::resources).rva);
    return make<zq_pe_resource_viewer>(area, group, *pe.resources);
}

} // namespace zq
