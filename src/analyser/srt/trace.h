#pragma once
// The symbolic register tracer: how registers and flags change over a straight run of x86 instructions.

#include "analyser/analyser.h"

#include <string>
#include <vector>

namespace zq {

// One change. Only the first of an instruction's changes has the instruction's text.
struct trace_row {
    std::string instruction;
    std::string place;
    std::string value;
};

// Only plain x86 code can be traced.
bool can_trace(const Analyser& analyser);

// Ends after 20 instructions, at an invalid one or where the file's data ends. Throws zq_msg_exception at an
// instruction whose effect it does not know.
std::vector<trace_row> srt_x86_trace(const Analyser& analyser, Address start);

} // namespace zq
