/*
 * Lets the user pick a view, sends it the offset and focuses it if it consumes the message.
 */
#include "viewers/view_chooser.h"

#include "ui/message_box.h"
#include "viewers/format_viewer.h"

namespace zq {

void show_in_chosen_view(zq_format_viewer& origin, file_offset offset) {
    if (!active_view_chooser)
        return;
    zq_view* const chosen = active_view_chooser->choose_view(fmt_string("view offset %08x in...", offset));
    if (!chosen)
        return;
    if (!send_msg(*chosen, msg_goto_offset, offset).consumed()) {
        error_box("offset %08x is not supported/invalid in '%s'", offset, chosen->description());
        return;
    }
    // Saved this late, so that cancelling or a refused offset leaves no extra state in the origin.
    origin.push_vstate();
    application->focus(*chosen);
}

} // namespace zq
