#include "ui/widgets/tree_view.h"

#include "ui/dialog_data.h"
#include "ui/glyphs.h"

#include <algorithm>
#include <deque>

namespace zq {
namespace {

constexpr int level_width = 5;
constexpr int marker_width = 3;
constexpr int no_row = -1;

// A tree that grows on demand may have no end (a function that calls itself), so '*' stops at these.
constexpr int max_expanded_depth = 100;
constexpr std::size_t max_expanded_nodes = 200000;

} // namespace

void zq_treeview::init(const bounds& area, std::string_view description) {
    zq_view::init(area, view_option::listed | view_option::selectable | view_option::resizable, description);
    set_resize_rule(stretch_with_owner);
}

void zq_treeview::update() {
    rows_stale_ = true;
    mark_dirty();
}

void zq_treeview::refresh_rows() {
    if (!rows_stale_)
        return;
    rows_stale_ = false;
    rows_.clear();
    std::vector<row> pending;
    const auto push_children = [&](tree_node node, int node_row, int depth) {
        const std::vector<tree_node> below = children(node);
        for (auto child = below.rbegin(); child != below.rend(); ++child)
            pending.push_back({*child, node_row, depth, child != below.rbegin()});
    };
    push_children(tree_root, no_row, 0);
    while (!pending.empty()) {
        const row next = pending.back();
        pending.pop_back();
        rows_.push_back(next);
        if (is_expanded(next.node))
            push_children(next.node, static_cast<int>(rows_.size()) - 1, next.depth + 1);
    }
    set_cursor_row(cursor_row_);
}

void zq_treeview::set_cursor_row(int index) {
    cursor_row_ = std::clamp(index, 0, std::max(0, static_cast<int>(rows_.size()) - 1));
    top_row_ = std::clamp(top_row_, cursor_row_ - std::max(1, height()) + 1, cursor_row_);
}

std::optional<tree_node> zq_treeview::selected_node() const {
    return rows_.empty() ? std::nullopt : std::optional(rows_[cursor_row_].node);
}

bool zq_treeview::select_node(tree_node node) {
    refresh_rows();
    const auto found = std::ranges::find(rows_, node, &row::node);
    if (found == rows_.end())
        return false;
    set_cursor_row(static_cast<int>(found - rows_.begin()));
    return true;
}

bool zq_treeview::handle_key(key_code key) {
    refresh_rows();
    return !rows_.empty() && (handle_cursor_key(key) || handle_branch_key(key));
}

bool zq_treeview::handle_cursor_key(key_code key) {
    switch (key) {
    case key_up: set_cursor_row(cursor_row_ - 1); return true;
    case key_down: set_cursor_row(cursor_row_ + 1); return true;
    case key_pgup: set_cursor_row(cursor_row_ - (height() - 1)); return true;
    case key_pgdn: set_cursor_row(cursor_row_ + (height() - 1)); return true;
    case key_ctrl_pgup: set_cursor_row(0); return true;
    case key_ctrl_pgdn: set_cursor_row(static_cast<int>(rows_.size())); return true;
    case key_ctrl_left: x_offset_ = std::max(0, x_offset_ - 1); return true;
    case key_ctrl_right:
        if (has_row_wider_than(x_offset_ + 1))
            ++x_offset_;
        return true;
    default: return false;
    }
}

bool zq_treeview::handle_branch_key(key_code key) {
    const tree_node node = rows_[cursor_row_].node;
    switch (key) {
    case key_enter:
        if (has_children(node))
            expand(node, !is_expanded(node));
        else
            leaf_chosen(node);
        return true;
    case '*': expand_all(node, true); return true;
    case '/': expand_all(node, false); return true;
    case '+':
    case key_right: expand(node, true); return true;
    case '-': expand(node, false); return true;
    case key_left: collapse_towards_parent(); return true;
    default: return false;
    }
}

void zq_treeview::expand(tree_node node, bool expanded) {
    if (!has_children(node))
        return;
    set_expanded(node, expanded);
    update();
}

void zq_treeview::expand_all(tree_node node, bool expanded) {
    std::deque<std::pair<tree_node, int>> pending{{node, 0}};
    for (std::size_t reached = 1; !pending.empty(); pending.pop_front()) {
        const auto [next, depth] = pending.front();
        if (expanded && (depth == max_expanded_depth || reached > max_expanded_nodes))
            return;
        expand(next, expanded);
        for (const tree_node child : children(next)) {
            pending.emplace_back(child, depth + 1);
            ++reached;
        }
    }
}

void zq_treeview::collapse_towards_parent() {
    const row here = rows_[cursor_row_];
    if (!(is_expanded(here.node) && has_children(here.node)) && here.parent_row != no_row)
        set_cursor_row(here.parent_row);
    expand(rows_[cursor_row_].node, false);
}

bool zq_treeview::has_row_wider_than(int cells) const {
    return std::ranges::any_of(rows_, [&](const row& shown) { return std::ssize(render_row(shown)) > cells; });
}

std::string zq_treeview::render_row(const row& shown) const {
    std::string text(static_cast<std::size_t>(shown.depth) * level_width, ' ');
    for (int above = shown.parent_row; above != no_row; above = rows_[above].parent_row) {
        if (rows_[above].has_next_sibling)
            text[static_cast<std::size_t>(rows_[above].depth) * level_width] = glyph::vertical_line;
    }
    text += shown.has_next_sibling ? glyph::branch : glyph::last_branch;
    if (has_children(shown.node))
        text += is_expanded(shown.node) ? "[-]" : "[+]";
    else
        text.append(marker_width, glyph::horizontal_line);
    return text + ' ' + node_text(shown.node);
}

void zq_treeview::draw() {
    refresh_rows();
    set_cursor_row(cursor_row_); // the height may have changed
    const color_pair normal = get_color(generic_role::list_unfocused_unselected);
    const color_pair selected =
        get_color(has_focus() ? generic_role::list_focused_selected : generic_role::list_unfocused_selected);
    clear(normal);
    for (int y = 0; y < height() && top_row_ + y < std::ssize(rows_); ++y) {
        const color_pair color = top_row_ + y == cursor_row_ ? selected : normal;
        fill(0, y, width(), 1, color, ' ');
        print_text(-x_offset_, y, color, render_row(rows_[top_row_ + y]));
    }
}

int zq_treeview::data_size() const {
    return sizeof(treeview_data);
}

void zq_treeview::export_data(zq_object_stream& stream) const {
    put_record_int(stream, static_cast<int>(selected_node().value_or(tree_root)));
}

void zq_treeview::import_data(zq_object_stream& stream) {
    get_record_int(stream);
}

tree_node zq_static_treeview::add_node(tree_node parent, std::string_view text, owned<Object> data) {
    const tree_node node = nodes_.size();
    nodes_.push_back({std::string(text), std::move(data)});
    nodes_[parent].children.push_back(node);
    update();
    return node;
}

void zq_static_treeview::set_expanded(tree_node node, bool expanded) {
    nodes_[node].expanded = expanded;
    update();
}

} // namespace zq
