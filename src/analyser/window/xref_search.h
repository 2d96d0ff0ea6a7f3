#pragma once
// Looks through the whole listing, explored or not, for references that the analysis has missed.

#include "analyser/analyser.h"

#include <vector>

namespace zq {

// The addresses whose instruction or data text holds `target` as a number. Runs under the progress window; after Esc
// it answers what it has found so far.
std::vector<Address> find_mentions(Analyser& analyser, Address target);

} // namespace zq
