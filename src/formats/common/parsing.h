#pragma once
// What the parsers of all formats begin with: magic bytes, and headers that the file may cut short.

#include "core/streams/streamfile.h"

namespace zq {

inline constexpr std::string_view mz_signature = "MZ";

bool has_signature(zq_streamfile& file, file_offset offset, std::string_view signature);

// The `size` bytes of a header of fixed size. What lies behind the end of the file reads as zeros.
byte_vector read_padded_header(zq_streamfile& file, file_offset offset, std::size_t size);

// Where the "MZ" stub says that the PE, NE or LE header is. Without a stub it is 0, where such a header may be too.
file_offset find_new_header_offset(zq_streamfile& file);

} // namespace zq
