#pragma once
// Sets every element of a range of a file to the value of an expression.

#include "core/streams/streamfile.h"

#include <string_view>

namespace zq {

// Integers are written little-endian; a string element is as long as its value.
enum class block_element { byte, word, dword, string };

// Runs under the progress window. The last element is cut to the range. An expression that uses neither "i" nor "o" nor
// the file is evaluated only once. Throws zq_msg_exception, also when memory runs short for more edits, which stops the
// operation as Esc does; what was written by then stays.
void operate_on_block(zq_streamfile& file, file_offset start, file_offset end, block_element element,
                      std::string_view expression);

} // namespace zq
