#pragma once
// Changed copies of sample files.

#include "support/files.h"

namespace zq::test {

// The file with the bytes "4d 5a" put at that offset.
inline std::string patched(std::string file, std::size_t offset, std::string_view hex_bytes) {
    const byte_vector bytes = from_hex(hex_bytes);
    return file.replace(offset, bytes.size(), text_of(bytes));
}

} // namespace zq::test
