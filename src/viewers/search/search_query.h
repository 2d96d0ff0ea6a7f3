#pragma once
// What the user asked for in the search dialog.

#include "viewers/lines/viewer_pos.h"
#include "viewers/search/search_request.h"

#include <optional>

namespace zq {

// A limit that was left empty is absent: the search then starts at the cursor and has no end.
struct search_query {
    owned<zq_search_request> request;
    std::optional<file_offset> start; // of a physical request
    std::optional<file_offset> end;
    std::optional<viewer_pos> start_line; // of a visual one, which always runs to the last line
};

} // namespace zq
