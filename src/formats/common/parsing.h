#pragma once
// What the parsers of all formats begin with: magic bytes, and headers and tables that the file may cut short.

#include "core/streams/byte_reader.h"

namespace zq {

inline constexpr std::string_view mz_signature = "MZ";

bool has_signature(zq_streamfile& file, file_offset offset, std::string_view signature);

// The `size` bytes of a header of fixed size. What lies behind the end of the file reads as zeros.
byte_vector read_padded_header(zq_streamfile& file, file_offset offset, std::size_t size);

// For tables of which a part is better than nothing: `read` ends where the data does, and what it has stored stays.
template <class Read> void read_what_is_there(Read read) {
    try {
        read();
    } catch (const truncated_data&) {
        return;
    }
}

// Where the "MZ" stub says that the PE, NE or LE header is. Without a stub it is 0, where such a header may be too.
file_offset find_new_header_offset(zq_streamfile& file);

// The same for a loader that reads the field at 3Ch whatever the relocation-table offset says, as the Windows loader
// does for PE files: packers and hand-made files leave that offset 0. Behind such a stub the header must have the
// signature, so that a DOS program with a short header keeps out.
file_offset find_new_header_offset(zq_streamfile& file, std::string_view signature);

} // namespace zq
