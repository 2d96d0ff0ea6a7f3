#include "formats/pe/pe_il.h"

#include "core/escape.h"
#include "formats/pe/wide_text.h"

#include <algorithm>

namespace zq {
namespace {

constexpr file_offset runtime_header_size = 20;
constexpr file_offset metadata_rva_field = 8;

// A metadata root of this minor version holds a version text.
constexpr std::uint16_t minor_version_with_text = 1;
constexpr std::size_t max_stream_name_length = 32;
constexpr std::size_t stream_name_alignment = 4;
constexpr std::string_view user_string_stream = "#US";
constexpr std::uint32_t max_user_string_length = 1023;

struct compressed_form {
    std::uint8_t below; // the form's first bytes are below this and not those of the form before
    std::uint8_t value_bits;
    std::size_t further_bytes;
};
constexpr compressed_form compressed_forms[] = {{0x80, 0x7f, 0}, {0xc0, 0x3f, 1}, {0xe0, 0x1f, 3}, {0xf0, 0x00, 4}};

constexpr unsigned token_kind_shift = 24;
constexpr text_table_row token_kinds[] = {
    {0x01, "typedef"},   {0x02, "typedef"},   {0x04, "fielddef"},
    {0x06, "methoddef"}, {0x0a, "memberref"}, {0x1b, "typespec"},
};

void read_streams(byte_reader in, std::vector<zq_il_metadata_entry>& streams) {
    const file_offset root = in.position();
    in.skip(dword_field + word_field); // signature and major version
    if (in.u16() == minor_version_with_text) {
        in.skip(dword_field); // reserved
        in.skip(in.u32());
    }
    in.skip(word_field); // flags
    for (std::uint16_t left = in.u16(); left > 0; --left) {
        const file_offset offset = root + in.u32();
        const std::uint32_t size = in.u32();
        std::string name = in.string_z(max_stream_name_length);
        in.skip(stream_name_alignment - 1 - name.size() % stream_name_alignment);
        streams.push_back({std::move(name), offset, size});
    }
}

} // namespace

std::optional<zq_pe_il> read_pe_il(zq_streamfile& file, const pe_headers& headers) {
    const pe_data_directory& directory = headers.directory(pe_directory_index::com_plus);
    const std::optional<file_offset> offset = pe_rva_to_file_offset(headers, directory.rva);
    if (!headers.is_pe32() || !directory.is_present() || !offset)
        return std::nullopt;

    std::optional<zq_pe_il> il;
    try {
        byte_reader header = byte_reader(file, byte_order::little_endian, *offset).slice(runtime_header_size);
        if (header.u32() != directory.size)
            return std::nullopt;
        il.emplace().header_offset = *offset;
        if (const auto root = pe_rva_to_file_offset(headers, header.at(*offset + metadata_rva_field).u32()))
            read_streams({file, byte_order::little_endian, *root}, il->streams);
    } catch (const truncated_data&) {
        if (!il)
            return std::nullopt;
    }
    const auto heap = std::ranges::find(il->streams, user_string_stream, &zq_il_metadata_entry::name);
    if (heap != il->streams.end())
        il->user_strings = file.bytes_at(heap->offset, heap->size);
    return il;
}

std::optional<std::uint32_t> read_compressed_uint(byte_reader& in) {
    if (in.at_end())
        return std::nullopt;
    const std::uint8_t first = in.u8();
    const auto form = std::ranges::upper_bound(compressed_forms, first, {}, &compressed_form::below);
    if (form == std::end(compressed_forms) || in.remaining() < form->further_bytes)
        return std::nullopt;
    std::uint32_t value = first & form->value_bits;
    for (std::size_t i = 0; i < form->further_bytes; ++i)
        value = value << bits_per_byte | in.u8();
    return value;
}

std::optional<std::string> pe_il_user_string(const zq_pe_il& il, std::uint32_t index) {
    byte_reader in(il.user_strings, byte_order::little_endian, index);
    const std::optional<std::uint32_t> size = read_compressed_uint(in);
    if (!size)
        return std::nullopt;
    return escape_c_string(read_wide_text(in, std::min(*size / word_field, max_user_string_length)), "\"");
}

std::optional<std::string> pe_il_token_kind(std::uint32_t token) {
    const char* kind = lookup_text(token >> token_kind_shift, token_kinds);
    return kind ? std::optional<std::string>(kind) : std::nullopt;
}

} // namespace zq
