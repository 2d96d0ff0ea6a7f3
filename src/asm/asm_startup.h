#pragma once
// The start-up step that lets object streams store and re-create the disassemblers.

namespace zq {

bool init_asm();
void done_asm();

} // namespace zq
