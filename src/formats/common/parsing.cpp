/*
 * Signature checks, padded header reads and the search for the header behind an MZ stub. Since
 * short reads are padded with zeros, a truncated stub yields offset 0 and not an exception.
 */
#include "formats/common/parsing.h"

namespace zq {
namespace {

constexpr std::size_t stub_header_size = 0x40;
constexpr file_offset relocation_table_field = 0x18;
constexpr file_offset new_header_field = 0x3c;

} // namespace

bool has_signature(zq_streamfile& file, file_offset offset, std::string_view signature) {
    // Near the end of the file fewer bytes come back, and the shorter text does not match.
    return text_of(file.bytes_at(offset, signature.size())) == signature;
}

byte_vector read_padded_header(zq_streamfile& file, file_offset offset, std::size_t size) {
    byte_vector bytes = file.bytes_at(offset, size);
    bytes.resize(size);
    return bytes;
}

file_offset find_new_header_offset(zq_streamfile& file) {
    if (!has_signature(file, 0, mz_signature))
        return 0;
    const byte_vector stub = read_padded_header(file, 0, stub_header_size);
    const byte_reader in(stub, byte_order::little_endian);
    // In a plain DOS program the relocations may begin before the header has room for the field.
    return in.at(relocation_table_field).u16() >= stub_header_size ? in.at(new_header_field).u32() : 0;
}

file_offset find_new_header_offset(zq_streamfile& file, std::string_view signature) {
    // Goes on only if there is a stub and the strict rule gave 0; without a stub, 0 is already the
    // answer.
    if (const file_offset offset = find_new_header_offset(file); offset != 0 || !has_signature(file, 0, mz_signature))
        return offset;
    const byte_vector stub = read_padded_header(file, 0, stub_header_size);
    const file_offset offset = byte_reader(stub, byte_order::little_endian).at(new_header_field).u32();
    // The field may hold anything here, so the signature decides, and 0 stands for no header
    // found.
    return has_signature(file, offset, signature) ? offset : 0;
}

} // namespace zq
