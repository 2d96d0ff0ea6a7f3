#pragma once
// The window that lists the files of the current project, and opens, adds and removes them.

namespace zq {

class zq_app;

void open_project_window(zq_app& app);

} // namespace zq
