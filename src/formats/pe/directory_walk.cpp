#include "formats/pe/directory_walk.h"

namespace zq {
namespace {

constexpr std::uint64_t least_allowance = 0x10000;
constexpr std::uint64_t allowance_per_file_byte = 4;
constexpr std::uint64_t entry_cost = 16;
// As many as there are ordinals. Each entry gets a row and a label, which cost far more than its bytes in the
// file.
constexpr std::size_t max_entries = 0x10000;

// The longest decorated name that compilers write.
constexpr std::size_t max_name_length = 4096;

} // namespace

directory_walk::directory_walk(zq_streamfile& file, const pe_headers& headers)
    : file_(&file), headers_(&headers), allowance_(file, allowance_per_file_byte, least_allowance) {}

byte_reader directory_walk::at_rva(std::uint32_t rva) const {
    const std::optional<file_offset> offset = pe_rva_to_file_offset(*headers_, rva);
    if (!offset)
        throw corrupted_directory();
    return {*file_, byte_order::little_endian, *offset};
}

std::string directory_walk::read_name(byte_reader in) {
    std::string name = in.string_z(max_name_length);
    spend(name.size());
    return name;
}

void directory_walk::count_entry(std::size_t text_length) {
    if (++entry_count_ > max_entries)
        throw corrupted_directory();
    spend(entry_cost + text_length);
}

void directory_walk::spend(std::uint64_t amount) {
    if (!allowance_.spend(amount))
        throw corrupted_directory();
}

} // namespace zq
