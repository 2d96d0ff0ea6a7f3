#pragma once
// Asks for an instruction, lets the user choose among its encodings and writes the chosen one into a viewer's file.

#include "asm/assembler.h"
#include "asm/disassembler.h"
#include "viewers/format_viewer.h"

namespace zq {

// `address` is where the code at `pos` runs. Of several encodings, one of `preferred_length` bytes is offered first;
// the disassembler, which may be null, shows what each means. Switches to edit mode if need be.
void assemble_dialog(zq_format_viewer& viewer, viewer_pos pos, CpuAddress address, Assembler& assembler,
                     Disassembler* disassembler, std::string default_text, std::size_t preferred_length);

} // namespace zq
