#pragma once
// The dialog that asks for a block operation and runs it.

#include "core/bytes.h"

namespace zq {

class zq_format_viewer;

// Offers [start, end) as the block. The viewer's file is put into edit mode; failures are shown in a box.
void blockop(zq_format_viewer& viewer, file_offset start, file_offset end);

} // namespace zq
