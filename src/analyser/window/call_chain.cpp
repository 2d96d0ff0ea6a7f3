/*
 * Shows a tree that starts at an address and descends to the places that refer to its function,
 * then to those that refer to theirs. CallChain keeps its nodes in one flat vector and uses
 * tree_node as the index into it; expanding a node adds children from the xrefs of its function.
 * Closing the dialog with anything but Cancel sends the viewer to the selected node.
 */
#include "analyser/window/call_chain.h"

#include "analyser/window/place_text.h"
#include "ui/widgets/form.h"
#include "ui/widgets/tree_view.h"

namespace zq {
namespace {

constexpr view_size dialog_size{60, 16};
constexpr bounds heading_area{1, 0, 56, 1};
constexpr bounds tree_area{1, 1, 56, 10};
constexpr int buttons_x = 35;
constexpr int buttons_y = 12;

// Recursion makes the tree endless, so a node gets its children only when it is first expanded.
class CallChain : public zq_treeview {
public:
    void init(const bounds& area, const Analyser& analyser, Address at) {
        zq_treeview::init(area, "call chain");
        set_resize_rule(stretch_with_owner);
        // Must be set before the first add_node, which looks up the function of the address
        // through it.
        analyser_ = &analyser;
        set_expanded(add_node(tree_root, at), true);
    }

    Address address_of(tree_node node) const { return nodes_[node].address; }

protected:
    std::vector<tree_node> children(tree_node node) const override { return nodes_[node].children; }
    bool is_expanded(tree_node node) const override { return nodes_[node].expanded; }

    // Judged from the xrefs until the children have been made, so a node can be shown as
    // expandable without building its subtree.
    bool has_children(tree_node node) const override {
        const Location* function = nodes_[node].function;
        return !nodes_[node].children.empty() || (function && !function->xrefs.empty());
    }

    std::string node_text(tree_node node) const override {
        const caller& shown = nodes_[node];
        std::string place = "unknown";
        if (const Location* function = shown.function)
            place = text_with_distance(function->label ? function->label->name : place, function->addr, shown.address);
        return fmt_string("%s (%s)", place, shown.address.format_text(AddressFormat::prefix_0x));
    }

    void set_expanded(tree_node node, bool expanded) override {
        nodes_[node].expanded = expanded;
        // Children stay when a node is collapsed, and are not added a second time when it is
        // opened again. A node without a function is a leaf.
        if (!expanded || !nodes_[node].function || !nodes_[node].children.empty())
            return;
        // One node for each reference, whatever its kind, so a function that refers twice appears
        // twice.
        for (const auto& [source, kind] : nodes_[node].function->xrefs)
            add_node(node, source);
    }

private:
    struct caller {
        Address address;
        const Location* function = nullptr;
        std::vector<tree_node> children;
        bool expanded = false;
    };

    tree_node add_node(tree_node parent, Address at) {
        // The new index is the size before the push: with only the root entry present, the first
        // node is 1. The parent is looked up by index afterwards, because growing the vector may
        // move its entries.
        const tree_node node = nodes_.size();
        nodes_.push_back({at, analyser_->function_of(at)});
        nodes_[parent].children.push_back(node);
        return node;
    }

    const Analyser* analyser_ = nullptr;
    std::vector<caller> nodes_ = std::vector<caller>(1); // the first is tree_root
};

std::string heading_for(const Location& function) {
    constexpr std::string_view tail = "is referenced by ..";
    return function.label ? fmt_string("function %s %s", function.label->name, tail)
                          : fmt_string("address %s %s", padded_text(function.addr), tail);
}

} // namespace

void show_call_chain(zq_aviewer& viewer, Address at) {
    const Location* function = viewer.analyser().function_of(at);
    if (!function)
        return;
    const owned<zq_dialog> dialog = make_dialog(dialog_size, fmt_string("call chain of address %s", padded_text(at)));
    dialog->add<zq_statictext>(heading_area, heading_for(*function), text_align::left, text_style::single_line);
    auto& tree = dialog->add<CallChain>(tree_area, viewer.analyser(), at);
    add_buttons(*dialog, buttons_x, buttons_y, {ok_button, cancel_button});
    if (dialog->run_dialog() != button_cancel)
        viewer.goto_address(tree.address_of(tree.selected_node().value_or(tree_root)));
}

} // namespace zq
