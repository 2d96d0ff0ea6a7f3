#pragma once
// What the user asked for in the search dialog.

#include "viewers/lines/viewer_pos.h"
#include "viewers/search/search_request.h"

#include <optional>

namespace zq {

// A limit that was left empty is absent: the search then starts at the cursor and has no end.
template <class Place> struct search_limits {
    std::optional<Place> start;
    std::optional<Place> end;
};

struct search_query {
    owned<zq_search_request> request;
    search_limits<file_offset> offsets;  // of a physical request
    search_limits<viewer_pos> positions; // of a visual one
};

} // namespace zq
