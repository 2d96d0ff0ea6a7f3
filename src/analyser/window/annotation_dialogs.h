#pragma once
// Naming an address and writing comments on it.

#include "analyser/window/analyser_viewer.h"

namespace zq {

// False, and the user is told, for an address in the middle of a data item.
bool can_create_symbol(const Analyser& analyser, Address at);

void name_address(zq_aviewer& viewer, Address at);
void edit_comments(zq_aviewer& viewer, Address at);

} // namespace zq
