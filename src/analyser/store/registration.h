#pragma once
// The start-up step "analyser": it registers the processor adapters. Each format registers its own analyser.

namespace zq {

bool init_analyser();
void done_analyser();

} // namespace zq
