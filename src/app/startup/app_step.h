#pragma once
// The last start-up step: the screen, the application on it, and a reserve for when memory runs out.

namespace zq {

bool init_app();
void done_app();

} // namespace zq
