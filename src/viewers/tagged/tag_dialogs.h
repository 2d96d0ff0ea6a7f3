#pragma once
// Changing a field through its table: the list of a description tag's values, and the bits of a flags tag.

#include "viewers/lines/tag.h"

namespace zq {

class zq_format_viewer;

void show_value_list(zq_format_viewer& viewer, const tag& description);
void show_flags_window(zq_format_viewer& viewer, const tag& flags);

} // namespace zq
