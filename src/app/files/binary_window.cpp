/*
 * Builds the window of a binary file: it wraps the file in a layer that takes edits, puts the
 * group of views over it, loads the stored analysis, and hands the window to the application.
 */
#include "app/files/binary_window.h"

#include "app/application.h"
#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "app/format_list.h"
#include "viewers/format_group.h"
#include "viewers/layers/modifier.h"

namespace zq {

void make_binary_window(zq_app& app, owned<zq_streamfile> file) {
    auto editable = make<zq_streamfile_modifier>(std::move(file));
    // The window only refers to the editable layer, whose ownership passes to the format group
    // below.
    auto window = make<zq_file_window>(app.windows().new_window_bounds(), *editable);
    window->add<zq_format_group>(window->client_area(), viewer_group_options, viewer_group_name, std::move(editable),
                                 format_list());
    // Comes after the group is added, because the loaded analysis is handed to one of its views by
    // a message.
    if (window->is_named())
        load_state_file(*window);
    broadcast_msg(*window, msg_file_opened);
    app.windows().add_window(std::move(window), app_window_type::file);
}

} // namespace zq
