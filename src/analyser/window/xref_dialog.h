#pragma once
// The cross references to an address: going to them, searching for more, adding and deleting.

#include "analyser/window/analyser_viewer.h"

namespace zq {

void show_xrefs(zq_aviewer& viewer, Address at);

} // namespace zq
