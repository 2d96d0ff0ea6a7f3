#pragma once
// The state file NAME.zqcfg, which keeps the analysis of the binary file NAME from one run to the next.
// Loading and saving log what they do and show their failures.

namespace zq {

class zq_file_window;

// Hands the stored analysis to the window's analyser page. Without one that fits, the analysis starts afresh.
void load_state_file(zq_file_window& window);

bool save_state_file(zq_file_window& window);

// Whether the user has changed the analysis since it was loaded or saved.
bool has_unsaved_analysis(zq_file_window& window);

} // namespace zq
