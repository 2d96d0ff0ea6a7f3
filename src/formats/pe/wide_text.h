#pragma once
// The 16-bit texts of resource names and .NET strings.

#include "core/streams/byte_reader.h"
#include "core/strings.h"

namespace zq {

// As many of the `length` characters as there are, narrowed to eight bits.
inline std::string read_wide_text(byte_reader& in, std::uint64_t length) {
    std::u16string wide(in.count_that_fits(length, sizeof(char16_t)), u'\0');
    for (char16_t& character : wide)
        character = in.u16();
    return wide_to_narrow(wide);
}

} // namespace zq
