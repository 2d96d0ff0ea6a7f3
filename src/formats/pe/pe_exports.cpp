/*
 * Reads the export directory of a PE32 image into a flat list of functions. The directory holds
 * three tables: function rvas, name rvas and, parallel to the names, indexes into the functions.
 * They are joined so that unnamed functions come first and then one entry follows for each name; a
 * function with two names is therefore listed twice.
 */
#include "formats/pe/pe_exports.h"

namespace zq {
namespace {

// An empty table need not have an address.
std::vector<std::uint32_t> read_table(const directory_walk& walk, std::uint32_t rva, std::uint32_t count,
                                      std::size_t item_size) {
    if (count == 0)
        return {};
    // Items are 4 bytes for rvas and 2 for name indexes; both are widened to 32 bits, so three
    // name indexes take 6 bytes.
    byte_reader in = walk.at_rva(rva).slice(file_offset{count} * item_size);
    std::vector<std::uint32_t> items(count);
    for (std::uint32_t& item : items)
        item = static_cast<std::uint32_t>(in.integer(item_size));
    return items;
}

std::vector<bool> named_functions(std::size_t function_count, std::span<const std::uint32_t> name_indexes) {
    std::vector<bool> named(function_count);
    for (const std::uint32_t index : name_indexes) {
        // Indexes come from the file and may lie beyond the table, where writing to the vector
        // would be undefined.
        if (index < function_count)
            named[index] = true;
    }
    return named;
}

void read_directory(directory_walk& walk, byte_reader in, pe_exports& exports) {
    // Skips 12 bytes. The reads from here on follow the order of the fields, each moving the
    // reader on, so they must not be reordered.
    in.skip(2 * dword_field + 2 * word_field); // characteristics, time stamp and version
    exports.dll_name = walk.read_name(walk.at_rva(in.u32()));
    const std::uint32_t ordinal_base = in.u32();
    const std::uint32_t function_count = in.u32();
    const std::uint32_t name_count = in.u32();
    const std::vector<std::uint32_t> function_rvas = read_table(walk, in.u32(), function_count, dword_field);
    const std::vector<std::uint32_t> name_rvas = read_table(walk, in.u32(), name_count, dword_field);
    const std::vector<std::uint32_t> name_indexes = read_table(walk, in.u32(), name_count, word_field);

    const auto add = [&](std::uint32_t index, std::optional<std::string> name) {
        walk.count_entry();
        // A name beyond the table of functions is listed without an address.
        const std::uint32_t rva = index < function_count ? function_rvas[index] : 0;
        // With ordinal base 5 and index 2, the ordinal is 7.
        exports.functions.push_back({ordinal_base + index, rva, std::move(name)});
    };
    // With three functions and the single name index 1, entries 0 and 2 are added unnamed, and
    // then 1 with its name.
    const std::vector<bool> named = named_functions(function_count, name_indexes);
    for (std::uint32_t index = 0; index < function_count; ++index) {
        if (!named[index])
            add(index, std::nullopt);
    }
    for (std::uint32_t i = 0; i < name_count; ++i)
        add(name_indexes[i], walk.read_name(walk.at_rva(name_rvas[i])));
}

} // namespace

std::optional<pe_exports> read_pe_exports(zq_streamfile& file, const pe_headers& headers) {
    if (!headers.is_pe32())
        return std::nullopt;
    return walk_directory<pe_exports>(file, headers, pe_directory_index::exports, read_directory);
}

} // namespace zq
