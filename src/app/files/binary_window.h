#pragma once
// The window that shows a file in the hex view and in every other view that recognises it.

#include "core/streams/streamfile.h"

namespace zq {

class zq_app;

void make_binary_window(zq_app& app, owned<zq_streamfile> file);

} // namespace zq
