#pragma once
// The dialog that asks a viewer's user where to go.

namespace zq {

class zq_format_viewer;

// Asks until the user cancels or the viewer has gone there.
void run_goto_dialog(zq_format_viewer& viewer);

} // namespace zq
