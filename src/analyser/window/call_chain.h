#pragma once
// The callers of a function, and theirs, as a tree.

#include "analyser/window/analyser_viewer.h"

namespace zq {

// Does nothing for an address that belongs to no function.
void show_call_chain(zq_aviewer& viewer, Address at);

} // namespace zq
