#pragma once
// Putting a file through all that its format does, for tests that only ask whether the program survives.

#include "support/ui/running_ui.h"
#include "viewers/view_factory.h"

#include <string>
#include <vector>

namespace zq::test {

// Makes the format's group, runs the analysis to its end, and draws each page at its start, unfolded and at its end.
// Answers the names of the pages; none when the format does not recognise the bytes.
std::vector<std::string> tour_format(running_ui& ui, view_factory format, std::string_view bytes);

// The bytes with one field overwritten by `filler`, for each field of that size in [first, end) in turn.
void tour_damaged_copies(running_ui& ui, view_factory format, const std::string& bytes, std::size_t first,
                         std::size_t end, std::string_view filler);

} // namespace zq::test
