/*
 * Collects the rows for two dialogs, one over the open windows and one over the views in the
 * current window, and runs both through the same list. A row's index in the choices is also its id
 * in the list box, which is how the cursor leads back to a view.
 */
#include "app/windows/choosers.h"

#include "core/format.h"
#include "sys/terminal/code_page.h"
#include "ui/dialog.h"
#include "ui/widgets/text_list_box.h"
#include "viewers/format_group.h"

namespace zq {
namespace {

constexpr int indent_width = 2;

struct choice {
    zq_view* view;
    std::vector<std::string> columns;
};

zq_view* choose(const bounds& area, std::string_view title, const std::vector<choice>& choices,
                const zq_view* current) {
    const auto dialog = make<zq_dialog>(area, title, movable_dialog_frame);
    // The first row sets the number of columns for all, so each choice needs as many. An empty
    // list still gets one.
    const int column_count = choices.empty() ? 1 : static_cast<int>(choices.front().columns.size());
    auto& list = dialog->add<zq_text_listbox>(dialog->client_area(), column_count);
    // Stays at the first row when the current view isn't among the choices.
    int current_id = 0;
    for (int id = 0; const choice& offered : choices) {
        if (offered.view == current)
            current_id = id;
        list.add_entry(id++, offered.columns);
    }
    list.update();
    list.goto_id(current_id);
    dialog->set_palette_name("special");

    // No cursor id counts as cancelled, which also keeps the index below from reading an empty
    // optional.
    if (dialog->run_dialog() == button_cancel || !list.cursor_id())
        return nullptr;
    return choices[*list.cursor_id()].view;
}

// `depth` counts the groups between the window and the children of `group`.
void list_views(std::vector<choice>& choices, const zq_view& group, int depth) {
    // Views that aren't listed are descended into as well, since those inside them may be listed.
    for (zq_view* view : group.tab_order()) {
        const std::string& name = view->description();
        if (view->has_option(view_option::listed) && !name.empty() && name != viewer_group_name) {
            // A view goes one level back when its owner has no row to be indented under. At depth
            // 2 it gets four spaces below a listed owner and two below an unlisted one; at depth 0
            // the level can be -1, which is raised to 0.
            const int level = view->owner() && view->owner()->has_option(view_option::listed) ? depth : depth - 1;
            choices.push_back({view, {std::string(std::max(0, level) * indent_width, ' ') + "- " + name}});
        }
        list_views(choices, *view, depth + 1);
    }
}

} // namespace

zq_window* choose_window(const window_list& windows, std::string_view title) {
    std::vector<choice> choices;
    for (const auto& [type, window] : windows.entries())
        choices.push_back({window, {fmt_string(" %2d", window->get_number()), utf8_to_cp437(window->description())}});
    const bounds area = center_on_desktop({application->width() * 2 / 3, application->height() * 2 / 3});
    // The cast holds because every choice was filled from a window.
    return static_cast<zq_window*>(choose(area, title, choices, windows.current_window()));
}

zq_view* choose_view(const window_list& windows, std::string_view title) {
    zq_window* const window = windows.current_window();
    if (!window)
        return nullptr;
    std::vector<choice> choices;
    list_views(choices, *window, 0);
    const int w = application->width();
    const int h = application->height();
    return choose({w / 4, h / 4, w / 2, h / 2}, title, choices, window->focused_leaf());
}

} // namespace zq
