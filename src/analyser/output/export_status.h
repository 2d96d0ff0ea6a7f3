#pragma once
// How writing an analysis to a file went.

namespace zq {

enum class export_status { written, invalid_address, analysis_running, write_failed };

} // namespace zq
