#pragma once
// Naming an address and writing comments on it.

#include "analyser/window/analyser_viewer.h"

namespace zq {

// False, and the user is told, for an address in the middle of a data item.
bool can_create_symbol(const Analyser& analyser, image_address at);

void name_address(zq_aviewer& viewer, image_address at);
void edit_comments(zq_aviewer& viewer, image_address at);

} // namespace zq
