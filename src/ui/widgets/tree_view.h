#pragma once
// A tree shown as indented rows whose branches the user opens and closes. Subclasses supply the nodes.

#include "ui/widgets/widget.h"

#include <optional>

namespace zq {

// A number that the subclass gives each node, as a rule an index into its own table.
using tree_node = std::size_t;
// Stands for the invisible parent of the top level.
constexpr tree_node tree_root = 0;

class zq_treeview : public zq_widget {
public:
    void init(const bounds& area, std::string_view description);

    // The node that the cursor was last shown or moved on; nothing in an empty tree.
    [[nodiscard]] std::optional<tree_node> selected_node() const;
    // Moves the cursor to the node; false when it is not among the rows.
    bool select_node(tree_node node);
    // To be called after nodes were added, removed, expanded or collapsed other than by a key.
    void update();

    void draw() override;
    [[nodiscard]] std::string_view default_palette_name() const override { return "window"; }
    [[nodiscard]] int data_size() const override;
    void export_data(zq_object_stream& stream) const override;
    void import_data(zq_object_stream& stream) override;

protected:
    // A tree that grows on demand answers no children until the node was first expanded, and overrides has_children.
    [[nodiscard]] virtual std::vector<tree_node> children(tree_node node) const = 0;
    [[nodiscard]] virtual bool has_children(tree_node node) const { return !children(node).empty(); }
    [[nodiscard]] virtual std::string node_text(tree_node node) const = 0;
    [[nodiscard]] virtual bool is_expanded(tree_node node) const = 0;
    virtual void set_expanded(tree_node node, bool expanded) = 0;
    // Enter on a node without children.
    virtual void leaf_chosen(tree_node) {}

    bool handle_key(key_code key) override;

private:
    struct row {
        tree_node node;
        int parent_row; // negative on the top level
        int depth;
        bool has_next_sibling;
    };

    void refresh_rows();
    void set_cursor_row(int index);
    bool handle_cursor_key(key_code key);
    bool handle_branch_key(key_code key);
    void expand(tree_node node, bool expanded);
    void expand_all(tree_node node, bool expanded);
    void collapse_towards_parent();
    [[nodiscard]] bool has_row_wider_than(int cells) const;
    [[nodiscard]] std::string render_row(const row& shown) const;

    std::vector<row> rows_;
    bool rows_stale_ = true;
    int x_offset_ = 0;
    int top_row_ = 0;
    int cursor_row_ = 0;
};

// A tree that keeps its own nodes.
class zq_static_treeview : public zq_treeview {
public:
    // Appends a collapsed node to the children of `parent`, which may be tree_root.
    tree_node add_node(tree_node parent, std::string_view text, owned<Object> data = nullptr);
    // Null when the node has no data of that type.
    template <class T> [[nodiscard]] T* node_data(tree_node node) const {
        return dynamic_cast<T*>(nodes_[node].data.get());
    }

    [[nodiscard]] std::vector<tree_node> children(tree_node node) const override { return nodes_[node].children; }
    [[nodiscard]] bool has_children(tree_node node) const override { return !nodes_[node].children.empty(); }
    [[nodiscard]] std::string node_text(tree_node node) const override { return nodes_[node].text; }
    [[nodiscard]] bool is_expanded(tree_node node) const override { return nodes_[node].expanded; }
    void set_expanded(tree_node node, bool expanded) override;

private:
    struct stored_node {
        std::string text;
        owned<Object> data;
        std::vector<tree_node> children;
        bool expanded = false;
    };

    std::vector<stored_node> nodes_ = std::vector<stored_node>(1); // the first is tree_root
};

} // namespace zq
