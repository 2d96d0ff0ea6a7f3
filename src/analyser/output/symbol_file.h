#pragma once
// Writes the labels of an analysis as a .sym file for debuggers.

#include "analyser/output/export_status.h"

namespace zq {

class Analyser;
class zq_stream;

// The format has room for about 64 KiB of names, each of up to 255 bytes; what does not fit is left out.
[[nodiscard]] export_status export_sym_file(const Analyser& analyser, zq_stream& stream);

} // namespace zq
