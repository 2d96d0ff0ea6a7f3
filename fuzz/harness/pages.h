#pragma once
// Going through all that a binary window has to show.

#include "analyser/analyser.h"
#include "harness/program.h"

namespace zq::fuzz {

// Null when no page in the view has one.
Analyser* analyser_of(zq_view& view);

// Runs the analysis, or its first part if it is very long.
void analyse(Analyser& analyser);

enum class pages { all, image_only };

// Runs the analysis and exports its listing and symbols. Then draws each page of the formats, unfolds it and follows
// its links. Long pages are sampled: the work for any one input is bounded.
void examine(started_program& program, zq_window& window, pages wanted);

} // namespace zq::fuzz
