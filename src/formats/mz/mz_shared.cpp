#include "formats/mz/mz_shared.h"

#include "core/streams/byte_reader.h"
#include "formats/common/parsing.h"

#include <algorithm>

namespace zq {
namespace {

constexpr std::size_t header_size = 0x40;
constexpr file_offset page_size = 512;
constexpr file_offset paragraph_size = 16;
constexpr file_offset address_space_size = 0x100000;

} // namespace

file_offset zq_mz_shared::image_size() const {
    if (page_count == 0)
        return 0;
    return (page_count - 1) * page_size + (last_page_bytes == 0 ? page_size : last_page_bytes);
}

file_offset zq_mz_shared::load_module_offset() const {
    return header_paragraphs * paragraph_size;
}

file_offset zq_mz_shared::load_module_size() const {
    return image_size() - std::min(image_size(), load_module_offset());
}

file_offset zq_mz_shared::entry_offset() const {
    // Addresses wrap in real mode: a converted .COM program starts at fff0:0100, which is its first byte.
    return load_module_offset() + (initial_cs * paragraph_size + initial_ip) % address_space_size;
}

zq_mz_shared read_mz(zq_streamfile& file) {
    const byte_vector bytes = read_padded_header(file, 0, header_size);
    byte_reader in(bytes, byte_order::little_endian, mz_signature.size());
    zq_mz_shared header;
    header.last_page_bytes = in.u16();
    header.page_count = in.u16();
    in.skip(word_field); // relocations
    header.header_paragraphs = in.u16();
    in.skip(5 * word_field); // extra memory, stack and checksum
    header.initial_ip = in.u16();
    header.initial_cs = in.u16();
    return header;
}

} // namespace zq
