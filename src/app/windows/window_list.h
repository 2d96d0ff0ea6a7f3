#pragma once
// The numbered windows between the menu bar and the key line.

#include "ui/window.h"

#include <vector>

namespace zq {

enum class app_window_type { log, clipboard, help, file, file_manager, project, terminal };

struct zq_app_window_entry {
    app_window_type type;
    zq_window* window;
};

class window_list {
public:
    // The group holds the windows and owns them.
    explicit window_list(zq_group& battlefield) : battlefield_(battlefield) {}

    // Gives the window the lowest free number and the focus.
    zq_window& add_window(owned<zq_window> window, app_window_type type);
    // Closes the window without asking it.
    void remove_window(zq_window& window);
    void remove_all();

    // By number.
    const std::vector<zq_app_window_entry>& entries() const { return entries_; }

    // These answer null when there is no such window.
    zq_window* current_window() const;
    zq_window* find_window_by_type(app_window_type type) const;
    zq_window* find_window_by_number(int number) const;
    zq_window* find_file_window(std::string_view path) const;

    void focus(zq_view& view);
    // For the kinds of which there is only one window: false when it has yet to be made.
    bool focus_existing(app_window_type type);

    // Relative to the battlefield: all of it; all that a project window leaves; the bottom rows.
    bounds whole_area() const;
    bounds new_window_bounds() const;
    bounds project_window_bounds() const;

    // While a project is open, new windows keep clear of the project window's rows.
    void reserve_project_rows(bool reserved) { project_rows_reserved_ = reserved; }

private:
    template <class Predicate> zq_window* find_window(Predicate matches) const;
    int free_window_number() const;

    zq_group& battlefield_;
    std::vector<zq_app_window_entry> entries_;
    bool project_rows_reserved_ = false;
};

// Puts the line that shows the content's position on the bottom edge of the frame.
void add_info_line(zq_window& window);

} // namespace zq
