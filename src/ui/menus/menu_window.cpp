/*
 * Shows a menu as a modal dialog around a single widget that lists the entries. The widget turns
 * keys into a selection or a menu_result, which travels through msg_close_dialog and run_dialog
 * back to the menu bar or the parent menu. A submenu runs as a nested window, and its parent
 * closes after it only if something was chosen there. The menu is borrowed and has to outlive its
 * window.
 */
#include "ui/menus/menu_window.h"

#include "ui/dialog.h"
#include "ui/glyphs.h"
#include "ui/widgets/widget.h"

#include <algorithm>
#include <optional>

namespace zq {
namespace {

using entry_kind = zq_context_menu_entry::kind;

constexpr view_size frame_and_margins{4, 2};
constexpr int submenu_indent = 2;
constexpr int submenu_drop = 1;
constexpr int rows_kept_free_below = 2;

view_size window_size(const zq_context_menu& menu) {
    // A menu 13 wide with 5 entries gets a window of 17 by 7.
    return {menu.width() + frame_and_margins.w, static_cast<int>(menu.entries().size()) + frame_and_margins.h};
}

// The entries, inside the running menu window, which it closes with a menu_result.
class zq_menu_window_body : public zq_widget {
public:
    void init(const bounds& area, const zq_context_menu& menu) {
        zq_view::init(area, view_option::own_buffer | view_option::selectable);
        menu_ = &menu;
        // Starting from -1 makes row 0 the first candidate.
        select_from(-1, 1);
    }

    void draw() override {
        clear(get_color(generic_role::body));
        for (int row = 0; row < entry_count(); ++row)
            draw_entry(row);
    }

private:
    [[nodiscard]] int entry_count() const { return static_cast<int>(menu_->entries().size()); }
    [[nodiscard]] const zq_context_menu_entry& entry(int index) const { return menu_->entries()[index]; }

    static void close(menu_result result) { send_msg(*modal_root, msg_close_dialog, result); }

    bool handle_key(key_code key) override {
        switch (key) {
        case key_up: select_from(selected_.value_or(0), -1); return true;
        case key_down: select_from(selected_.value_or(0), 1); return true;
        case key_pgup:
        case key_home:
        case key_ctrl_pgup: select_from(-1, 1); return true;
        case key_pgdn:
        case key_end:
        case key_ctrl_pgdn: select_from(entry_count(), -1); return true;
        // In a submenu, left and right merely return to the parent, which closes only on
        // menu_result::chosen. In a menu run by the bar they lead to the neighbouring title.
        case key_left: close(menu_result::previous_menu); return true;
        case key_right: close(menu_result::next_menu); return true;
        case key_enter: choose_selected(); return true;
        default: return choose_by_letter(key);
        }
    }

    // Selects the first entry after `start` in the direction that is no separator, going round at the ends.
    void select_from(int start, int direction) {
        for (int steps = 1; steps <= entry_count(); ++steps) {
            // Adding the count keeps the sum from going negative: with 5 entries, up from 0 gives
            // (0 - 1 + 5) % 5 = 4. The start itself comes last, so a sole usable entry stays
            // selected. An empty menu never gets here, which avoids a division by zero.
            const int index = (start + steps * direction + entry_count()) % entry_count();
            if (entry(index).type != entry_kind::separator) {
                selected_ = index;
                return;
            }
        }
    }

    bool choose_by_letter(key_code key) {
        for (int index = 0; index < entry_count(); ++index) {
            // Separators have an empty name without a hot letter and cannot match. Of entries that
            // share a letter, the first wins.
            if (entry(index).name.is_hot_char(key)) {
                // Selected before it is chosen, because choose_selected works on the selection and
                // places a submenu by its row.
                selected_ = index;
                choose_selected();
                return true;
            }
        }
        return false;
    }

    void choose_selected() {
        if (!selected_) {
            close(menu_result::cancelled);
            return;
        }
        const zq_context_menu_entry& chosen = entry(*selected_);
        if (chosen.submenu) {
            const bounds& area = get_bounds();
            // In a body at (10, 3), row 4 opens its submenu at (12, 8). If nothing is chosen
            // there, this window stays open with the entry still selected.
            if (!popup_context_menu(area.x + submenu_indent, area.y + *selected_ + submenu_drop, *chosen.submenu))
                return;
        } else if (chosen.active) {
            post_command(chosen.command);
        }
        close(menu_result::chosen);
    }

    void draw_entry(int row) {
        const zq_context_menu_entry& shown = entry(row);
        if (shown.type == entry_kind::separator) {
            fill(0, row, width(), 1, get_color(generic_role::text_focused), glyph::horizontal_line);
            return;
        }
        const bool selected = row == selected_;
        color_pair color = get_color(selected ? generic_role::text_selected : generic_role::text_focused);
        color_pair hot_color =
            get_color(selected && !shown.submenu ? generic_role::text_shortcut_selected : generic_role::text_shortcut);
        // A disabled entry loses the separate colour of its hot letter, even when selected.
        if (!shown.active)
            color = hot_color = get_color(generic_role::text_disabled);

        if (selected)
            fill(0, row, width(), 1, color, ' ');
        shown.name.draw(*this, 1, row, color, hot_color);
        // Leaves one blank column at the right: in a width of 20, a text of 6 takes columns 13 to
        // 18.
        print_text(width() - 1 - static_cast<int>(shown.key_text.size()), row, color, shown.key_text);
        // The mark shares its column with the end of a key text, which add_submenu leaves empty.
        if (shown.submenu)
            put_char(width() - 2, row, color, glyph::right_triangle);
    }

    const zq_context_menu* menu_ = nullptr;
    // Empty only in a menu without any entry but separators, since init selects the first other
    // one and nothing clears it.
    std::optional<int> selected_;
};

} // namespace

menu_result run_menu_window(int x, int y, const zq_context_menu& menu) {
    const view_size size = window_size(menu);
    const auto window = make<zq_dialog>(bounds{x - 1, y, size.w, size.h}, "", frame_style::movable);
    window->set_palette_name("menu");
    window->add<zq_menu_window_body>(window->client_area(), menu);
    // The enum values double as dialog results, so a dialog cancelled with 0 reads as
    // menu_result::cancelled.
    return static_cast<menu_result>(window->run_dialog());
}

bool popup_context_menu(int x, int y, const zq_context_menu& menu) {
    // On a screen of 25 rows a window 10 high fits down to row 15. A y of 20 becomes 13, two rows
    // above that limit, while a window that leaves at most one row free starts at the limit
    // itself, or at 0 if it is too tall.
    const int lowest_top = application->height() - window_size(menu).h;
    if (y > lowest_top)
        y = lowest_top > 1 ? lowest_top - rows_kept_free_below : std::max(0, lowest_top);
    return run_menu_window(x, y, menu) == menu_result::chosen;
}

} // namespace zq
