/*
 * Moves a text viewer between the nodes of info documents. Following a reference goes through
 * open_node, which resolves the file name, has show_page load the node and then remembers the page
 * it left; go_back takes that page from the history and calls show_page directly, so going back
 * adds no entry. The references of the shown node are shared with the lexer, which colours them by
 * the cursor that draw passes on.
 */
#include "viewers/help/info_viewer.h"

#include "sys/path.h"
#include "ui/message_box.h"
#include "viewers/help/builtin_help.h"
#include "viewers/help/info_file.h"

namespace zq {
namespace {

info_lookup read_node(const std::string& path, std::string_view node) {
    if (path == builtin_help_name)
        return {find_info_node(builtin_help, node)};
    return read_info_node(path, node);
}

xref_map place_references(const info_node& node, const zq_ltextfile& text) {
    xref_map xrefs;
    for (const info_reference& reference : node.references) {
        const text_pos end = text.offset_to_line(reference.offset + reference.length);
        for (text_pos start = text.offset_to_line(reference.offset); start < end; start = {start.line + 1, 0}) {
            const std::size_t end_column = start.line == end.line ? end.column : text.line_length(start.line);
            if (start.column < end_column)
                xrefs[start] = {end_column - start.column, reference.file, reference.node};
        }
    }
    return xrefs;
}

void report_failure(const info_lookup& lookup, std::string_view file, std::string_view node) {
    if (lookup.problem.empty())
        error_box("help topic '(%s)%s' not found", file, node);
    else
        error_box("%s", lookup.problem);
}

} // namespace

void zq_info_viewer::init(const bounds& area) {
    info_lexer_ = make<zq_info_lexer>(xrefs_, *this);
    zq_text_viewer::init(area, make_memory_text());
}

bool zq_info_viewer::open_node(std::string_view file, std::string_view node) {
    const info_page wanted{resolve(file), std::string(node)};
    if (wanted == page_)
        return true;
    // Taken before show_page, which replaces both the page and the text that the viewport belongs
    // to.
    info_history_entry left{page_, viewport()};
    if (!show_page(wanted, file))
        return false;
    // The path is empty before the first page, and then there is nothing to go back to.
    if (!left.page.path.empty())
        history_.push_back(std::move(left));
    return true;
}

std::string zq_info_viewer::resolve(std::string_view file) const {
    if (file.ends_with(builtin_help_name))
        return std::string(builtin_help_name);
    // A relative name is looked up beside the shown document: `b` in /doc/a.info leads to /doc/b.
    // The built-in help and the empty first page have no directory of their own, so the name goes
    // straight to sys_full_path.
    if (is_absolute_path(file) || !is_absolute_path(page_.path))
        return find_info_file(sys_full_path(file));
    return find_info_file(sys_full_path(join_path(get_path_dir(page_.path), file)));
}

bool zq_info_viewer::show_page(const info_page& page, std::string_view asked_file) {
    const info_lookup found = read_node(page.path, page.node);
    // Leaves before any member is changed, so a failed lookup keeps the old page, text and
    // references together.
    if (!found.node) {
        report_failure(found, asked_file, page.node);
        return false;
    }
    set_textfile(make_memory_text(found.node->text));
    // Needs the new text in place, since its lines turn the node's offsets into positions.
    xrefs_ = place_references(*found.node, textfile());
    set_lexer(info_lexer_.get());
    page_ = page;
    return true;
}

bool zq_info_viewer::handle_key(key_code key) {
    switch (key) {
    case key_backspace: return go_back();
    case key_tab:
        if (const auto next = xrefs_.upper_bound(get_cursor_pos()); next != xrefs_.end())
            goto_pos(next->first);
        return true;
    case key_shift_tab:
        // From inside a label this goes to its own start, and from the start to the label before.
        if (const auto next = xrefs_.lower_bound(get_cursor_pos()); next != xrefs_.begin())
            goto_pos(std::prev(next)->first);
        return true;
    case key_enter:
    case key_space: follow_xref(); return true;
    default: return zq_text_viewer::handle_key(key);
    }
}

void zq_info_viewer::follow_xref() {
    const info_xref* found = xref_at(xrefs_, get_cursor_pos());
    if (!found)
        return;
    // Opening a node replaces both the references and the page.
    const std::string file = found->file.empty() ? std::string(get_path_filename(page_.path)) : found->file;
    const std::string node = found->node;
    open_node(file, node);
}

bool zq_info_viewer::go_back() {
    if (history_.empty())
        return false;
    const info_history_entry previous = std::move(history_.back());
    // The entry is gone even if the page no longer opens, so the next backspace tries the one
    // before it.
    history_.pop_back();
    if (show_page(previous.page, get_path_filename(previous.page.path)))
        set_viewport(previous.viewport);
    return true;
}

void zq_info_viewer::draw() {
    info_lexer_->set_cursor(get_cursor_pos());
    zq_text_viewer::draw();
}

std::string zq_info_viewer::position_indicator() const {
    return fmt_string(" %s(%s) %s ", cursor_text(), get_path_filename(page_.path), page_.node);
}

} // namespace zq
