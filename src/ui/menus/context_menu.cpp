/*
 * Builds the entry list of a menu and widens the menu as entries arrive, so that its window need
 * not measure them. Each submenu belongs to its entry, and the search for a shortcut descends into
 * it.
 */
#include "ui/menus/context_menu.h"

#include <algorithm>

namespace zq {
namespace {

// Between a name and the key text or submenu mark after it.
constexpr int gap = 2;

using entry_kind = zq_context_menu_entry::kind;

} // namespace

void zq_context_menu::init(std::string_view name, std::span<const menu_row> rows) {
    name_ = hot_text(name);
    add_entries(rows);
}

void zq_context_menu::add_entry(const menu_row& row) {
    // An empty name is how a table row such as menu_separator asks for a separator.
    if (row.name.empty()) {
        add_separator();
        return;
    }
    entries_.push_back(
        {entry_kind::command, hot_text(row.name), std::string(row.key_text), row.command, row.key, row.active});
    // A name of 5 with the key text "Alt+F3" takes 5 + 2 + 6 = 13 columns.
    const int key_width = row.key_text.empty() ? 0 : gap + static_cast<int>(row.key_text.size());
    width_ = std::max(width_, entries_.back().name.length() + key_width);
}

void zq_context_menu::add_entries(std::span<const menu_row> rows) {
    for (const menu_row& row : rows)
        add_entry(row);
}

void zq_context_menu::add_separator() {
    entries_.emplace_back();
}

void zq_context_menu::add_submenu(owned<zq_context_menu> submenu) {
    const hot_text name = submenu->get_name();
    width_ = std::max(width_, name.length() + gap);
    entries_.push_back({.type = entry_kind::submenu, .name = name, .submenu = std::move(submenu)});
}

msg_id zq_context_menu::command_for_key(key_code key) const {
    // Entries without a shortcut hold key_none too, and the first of them would match.
    if (key == key_none)
        return msg_empty;
    for (const zq_context_menu_entry& entry : entries_) {
        if (entry.key == key)
            return entry.command;
        if (const msg_id command = entry.submenu ? entry.submenu->command_for_key(key) : msg_empty)
            return command;
    }
    return msg_empty;
}

} // namespace zq
