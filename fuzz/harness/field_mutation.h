#pragma once
// A mutation for files that are made of counts, sizes and offsets. libFuzzer's own mostly insert and erase bytes, which
// moves every table of such a file and leaves little of it to parse.

#include "core/bytes.h"

#include <random>

namespace zq::fuzz {

// Overwrites one integer, most often with a value on the edge of some range.
void mutate_field(mutable_byte_span file, std::minstd_rand& random);

} // namespace zq::fuzz
