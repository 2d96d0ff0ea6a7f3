/*
 * Checks how a tree view draws its branches, answers keys and scrolls. show_tree builds one small
 * tree, where a holds b (with c in it) and d, and e stands beside a; its view records the leaves
 * that are chosen. The last test uses a tree that grows whenever a node is expanded.
 */
#include "support/ui/running_ui.h"
#include "ui/widgets/tree_view.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::StartsWith;

class recording_tree : public zq_static_treeview {
public:
    void leaf_chosen(tree_node node) override { chosen += node_text(node); }
    std::string chosen;
};

// Every node gets two children when it is first expanded.
class endless_tree : public zq_static_treeview {
public:
    [[nodiscard]] bool has_children(tree_node) const override { return true; }
    void set_expanded(tree_node node, bool expanded) override {
        // The children must be there before the base class expands the node; the count keeps a
        // second expansion from adding more.
        while (expanded && children(node).size() < 2)
            add_node(node, "again");
        zq_static_treeview::set_expanded(node, expanded);
    }
};

struct trees : testing::Test, test::running_ui {
    recording_tree& show_tree(int height) {
        auto& tree = show<recording_tree>({0, 0, 30, height}, "tree");
        const tree_node a = tree.add_node(tree_root, "a");
        tree.add_node(tree.add_node(a, "b"), "c");
        tree.add_node(a, "d");
        tree.add_node(tree_root, "e");
        return tree;
    }
};

TEST_F(trees, branches_open_and_close) {
    auto& tree = show_tree(10);
    press('*');
    EXPECT_THAT(term.text(), StartsWith("├[-] a\n"
                                        "│    ├[-] b\n"
                                        "│    │    └─── c\n"
                                        "│    └─── d\n"
                                        "└─── e\n"));
    press({'/', key_enter});
    EXPECT_THAT(term.text(), StartsWith("├[-] a\n│    ├[+] b\n│    └─── d\n"));
    // One left from the leaf d both returns to its branch a and closes it.
    press({key_down, key_right, key_down, key_enter, key_down, key_enter, key_left});
    EXPECT_EQ(tree.chosen, "cd");
    EXPECT_THAT(term.text(), StartsWith("├[+] a\n└─── e\n\n"));
    // No branch lies above e, so left must keep the cursor there for enter to choose it.
    press({key_down, key_left, key_enter});
    EXPECT_EQ(tree.chosen, "cde");
}

TEST_F(trees, the_view_scrolls_to_the_cursor_and_sideways_up_to_the_widest_row) {
    auto& tree = show_tree(2);
    press({'*', key_ctrl_pgdn});
    EXPECT_THAT(term.text(), StartsWith("│    └─── d\n└─── e\n"));
    press({key_pgup, key_up});
    // Thirty steps exceed the widest row, so scrolling must stop with its last character, the c,
    // in column 0.
    for (int i = 0; i < 30; ++i)
        press(key_ctrl_right);
    EXPECT_EQ(term.row(0), "c");
    EXPECT_EQ(tree.node_text(*tree.selected_node()), "c");
}

TEST_F(trees, expanding_everything_ends_in_an_endless_tree) {
    auto& tree = show<endless_tree>({0, 0, 80, 5}, "tree");
    tree.add_node(tree_root, std::string(2000, 'x'));
    // Every expansion brings new children, so '*' has to stop by itself.
    press({'*', key_ctrl_pgdn, key_ctrl_pgup, '/'});
    EXPECT_THAT(term.row(0), StartsWith("└[+] xxx"));
    EXPECT_EQ(term.row(1), "");
}

} // namespace
} // namespace zq
