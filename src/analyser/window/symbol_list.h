#pragma once
// The list of all labels.

#include "analyser/window/analyser_viewer.h"

namespace zq {

// Starts on the label at or before the address, and goes to the one chosen.
void show_symbols(zq_aviewer& viewer, Address at);

} // namespace zq
