#pragma once
// The row of menu titles. It opens menus on Alt+letter and turns their shortcut keys into commands.

#include "ui/menus/context_menu.h"
#include "ui/view.h"

#include <optional>

namespace zq {

class zq_menu : public zq_view {
public:
    void init(const bounds& area);
    void done() override;

    void add_menu(owned<zq_context_menu> menu);
    // Allows a local menu, which belongs to the focused window and follows the fixed menus.
    void reserve_local_menu() { local_menu_reserved_ = true; }
    // False when no place is reserved.
    bool set_local_menu(owned<zq_context_menu> menu);
    void remove_local_menu();

    [[nodiscard]] int menu_count() const;
    [[nodiscard]] const zq_context_menu& get_menu(int index) const;
    void open_menu(int index);

    void handle_msg(view_msg& msg) override;
    void draw() override;
    [[nodiscard]] std::string_view default_palette_name() const override { return "menu"; }

private:
    [[nodiscard]] const zq_context_menu* local_menu() const;
    [[nodiscard]] int title_x(int index) const;
    bool handle_key(key_code key);

    std::vector<owned<zq_context_menu>> menus_;
    bool local_menu_reserved_ = false;
    owned<zq_context_menu> local_menu_;
    // An open menu takes the focus, so the window withdraws its local menu; the bar goes on showing this one.
    owned<zq_context_menu> shown_local_menu_;
    std::optional<int> open_index_;
};

// The bar that receives the local menus: the one that exists, or null.
extern zq_menu* menu_bar;

} // namespace zq
