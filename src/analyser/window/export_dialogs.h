#pragma once
// The dialogs that write an analysis to a file.

#include "analyser/window/analyser_viewer.h"

namespace zq {

void write_listing_dialog(zq_aviewer& viewer, Address start);
void export_symbols_dialog(zq_aviewer& viewer);

} // namespace zq
