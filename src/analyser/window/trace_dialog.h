#pragma once
// The dialog that lists a symbolic register trace.

#include "analyser/analyser.h"

namespace zq {

// Shows the trace from `start`, or in an error box why there is none. Does nothing for code that cannot be traced.
void srt_trace(const Analyser& analyser, Address start);

} // namespace zq
