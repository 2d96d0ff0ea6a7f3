#include "formats/pe/pe_resources.h"

#include "formats/pe/wide_text.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int level_count = 3;
constexpr file_offset directory_header_size = 16;
constexpr file_offset entry_counts_field = 12;
constexpr file_offset entry_size = 8;
constexpr file_offset data_entry_size = 16;
constexpr std::size_t max_name_length = 255;

// Set in an entry's name when that is the offset of a text, and in its target when that is a directory.
constexpr std::uint32_t indirect_bit = 0x80000000;

// Offsets count from the start of the root directory. What the file lacks is left out.
class resource_reader {
public:
    resource_reader(directory_walk& walk, const byte_reader& root) : walk_(walk), root_(root) {}

    std::vector<pe_resource_entry> read_directory(std::uint32_t offset, int level) {
        std::vector<pe_resource_entry> entries;
        byte_reader in = at(offset);
        in.skip(directory_header_size);
        for (auto left = in.count_that_fits(entry_count(offset), entry_size); left > 0; --left)
            entries.push_back(read_entry(in, level));
        return entries;
    }

private:
    byte_reader at(std::uint32_t offset) const { return root_.at(root_.position() + (offset & ~indirect_bit)); }

    std::uint32_t entry_count(std::uint32_t directory) const {
        byte_reader in = at(directory);
        if (in.remaining() < directory_header_size)
            return 0;
        in.skip(entry_counts_field);
        const std::uint32_t named = in.u16();
        return named + in.u16();
    }

    std::string read_name(std::uint32_t offset) const {
        byte_reader in = at(offset);
        if (in.remaining() < word_field)
            return {};
        const std::size_t length = in.u16();
        return read_wide_text(in, std::min(length, max_name_length));
    }

    pe_resource_data read_data(std::uint32_t offset) const {
        byte_reader in = at(offset);
        if (in.remaining() < data_entry_size)
            return {};
        const std::uint32_t rva = in.u32();
        return {rva, in.u32(), pe_rva_to_file_offset(walk_.headers(), rva)};
    }

    pe_resource_entry read_entry(byte_reader& in, int level) {
        const std::uint32_t name = in.u32();
        const std::uint32_t target = in.u32();
        pe_resource_entry entry;
        entry.id = static_cast<std::uint16_t>(name);
        if ((target & indirect_bit) == 0) {
            entry.data = read_data(target);
        } else {
            if ((name & indirect_bit) != 0)
                entry.name = read_name(name);
            entry.announced_children = entry_count(target);
            if (level + 1 < level_count)
                entry.children = read_directory(target, level + 1);
        }
        walk_.count_entry(entry_size + (entry.name ? entry.name->size() : 0));
        return entry;
    }

    directory_walk& walk_;
    byte_reader root_;
};

void read_root(directory_walk& walk, const byte_reader& root, pe_resources& resources) {
    resources.types = resource_reader(walk, root).read_directory(0, 0);
}

} // namespace

std::optional<pe_resources> read_pe_resources(zq_streamfile& file, const pe_headers& headers) {
    return walk_directory<pe_resources>(file, headers, pe_directory_index::resources, read_root);
}

} // namespace zq
