#pragma once
// The fields and completers that the short (B) and the long (X) branches share.

#include "asm/ia64/forms/rows.h"

namespace zq::ia64 {

inline constexpr field btype = bits(8, 6);

// Whether the branch is taken, how much to prefetch, and whether to drop the prediction afterwards.
inline constexpr completer bwh{bits(34, 33), ".sptk|.spnt|.dptk|.dpnt"};
inline constexpr completer ph{bit(12), ".few|.many"};
inline constexpr completer dh{bit(35), "|.clr"};

} // namespace zq::ia64
