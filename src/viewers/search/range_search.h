#pragma once
// The physical searches: for bytes, and for the offset at which an expression is not zero.

#include "core/streams/streamfile.h"
#include "eval/error.h"
#include "viewers/search/search_request.h"
#include "viewers/search/search_result.h"

namespace zq {

// The end of a search that has none.
inline constexpr file_offset no_search_end = max_file_size + 1;

// The first match that begins in both [start, end) and [base, base + size). Runs under the progress window. Null when
// there is none, when the user cancels and for a visual request. Throws zq_msg_exception when the expression fails or
// the file can't be read.
owned<zq_physical_search_result> search_file_range(const zq_search_request& request, file_offset start, file_offset end,
                                                   zq_streamfile& file, file_offset base, file_offset size);

// How much of the work is done, for the progress window. `whole` is not 0.
[[nodiscard]] int rounded_percent(file_offset part, file_offset whole);

// Reports the failure of an expression that is part of a search.
[[noreturn]] void throw_search_eval_error(const eval_error& error);

} // namespace zq
