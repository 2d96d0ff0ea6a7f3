#pragma once
// The replace dialog, and the round of searching, asking and replacing that follows it.

#include "viewers/search/search_request.h"

#include <cstdint>

namespace zq {

class zq_format_viewer;

// Answers the number of replacements made. The viewer's file must be writable. Failures are shown in a box.
std::uint64_t run_replace_dialog(zq_format_viewer& viewer, search_modes modes);

} // namespace zq
