#pragma once
// Turns what the analyser knows about an address into lines: comments, label and cross references, then code or data.

#include "analyser/output/out_line.h"
#include "asm/instruction_style.h"

namespace zq {

class Analyser;

// The analyser's options() say what is shown. Instructions have colours only if `style` highlights.
OutAddr generate_lines(const Analyser& analyser, Address at, instruction_style style);

} // namespace zq
