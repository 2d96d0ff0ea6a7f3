#pragma once
// The application's list of the current window's views, as far as the viewers need it.

#include "core/bytes.h"

#include <string_view>

namespace zq {

class zq_format_viewer;
class zq_view;

class view_chooser {
public:
    // Null when the user cancels.
    [[nodiscard]] virtual zq_view* choose_view(std::string_view title) = 0;

protected:
    ~view_chooser() = default;
};

// The application plugs itself in here for as long as it exists.
inline view_chooser* active_view_chooser = nullptr;

// Asks for a view and brings it to the front at that offset. The way back leads to `origin`.
void show_in_chosen_view(zq_format_viewer& origin, file_offset offset);

} // namespace zq
