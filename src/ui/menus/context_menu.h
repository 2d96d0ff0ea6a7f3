#pragma once
// Menus as plain data: a name and a list of commands, separators and submenus.

#include "ui/hot_key.h"
#include "ui/message.h"

#include <span>
#include <vector>

namespace zq {

// A row of a menu table: {"~Close", cmd_close_window, "Alt+F3", key_alt_f3}. The key text is only shown; the key posts
// the command while the menu is in the bar.
struct menu_row {
    std::string_view name;
    msg_id command = msg_empty;
    std::string_view key_text = {};
    key_code key = key_none;
    bool active = true;
};
constexpr menu_row menu_separator{};

class zq_context_menu;

struct zq_context_menu_entry {
    enum class kind { command, separator, submenu };

    kind type = kind::separator;
    hot_text name;
    std::string key_text;
    msg_id command = msg_empty;
    key_code key = key_none;
    bool active = true;
    owned<zq_context_menu> submenu;
};

// A view offers its local menu with: case msg_get_local_menu: msg.answer(make<zq_context_menu>("~Local", rows));
class zq_context_menu : public Object {
public:
    void init(std::string_view name, std::span<const menu_row> rows = {});

    void add_entry(const menu_row& row);
    void add_entries(std::span<const menu_row> rows);
    void add_separator();
    void add_submenu(owned<zq_context_menu> submenu);

    [[nodiscard]] const hot_text& get_name() const { return name_; }
    [[nodiscard]] const std::vector<zq_context_menu_entry>& entries() const { return entries_; }
    // Of the widest entry.
    [[nodiscard]] int width() const { return width_; }
    // The command that the key stands for here or in a submenu, else msg_empty.
    [[nodiscard]] msg_id command_for_key(key_code key) const;

private:
    hot_text name_;
    std::vector<zq_context_menu_entry> entries_;
    int width_ = 0;
};

} // namespace zq
