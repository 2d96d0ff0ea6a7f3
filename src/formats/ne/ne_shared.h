#pragma once
// What is read from a 16-bit "new executable": the record that its pages and its analyser share.

#include "core/flag_set.h"
#include "core/streams/streamfile.h"
#include "formats/common/section_map.h"

#include <map>
#include <string>
#include <vector>

namespace zq {

enum class ne_flag : std::uint16_t { self_loading = 0x0800, library = 0x8000 };
template <> inline constexpr bool is_flag_set<ne_flag> = true;

enum class ne_segment_flag : std::uint16_t {
    data = 0x0001,
    restricted = 0x0080, // data is read-only, code execute-only
    relocations = 0x0100,
};
template <> inline constexpr bool is_flag_set<ne_segment_flag> = true;

inline constexpr file_offset ne_segment_entry_size = 8;
inline constexpr std::uint32_t ne_max_segment_size = 0x10000;

// The fields in use. The places of the tables count from the start of the file.
struct ne_header {
    file_offset offset = 0;
    ne_flag flags{};
    Address entry;
    std::uint16_t segment_count = 0;
    std::uint16_t module_count = 0;
    std::uint16_t alignment_shift = 0;
    std::uint16_t entry_table_size = 0;
    file_offset entry_table = 0;
    file_offset segment_table = 0;
    file_offset resident_names = 0;
    file_offset module_references = 0;
    file_offset imported_names = 0;
    file_offset nonresident_names = 0;
};

struct ne_segment {
    file_offset offset = 0;
    std::uint32_t size = 0; // in the file
    ne_segment_flag flags{};
    std::uint32_t minalloc = 0;
};

struct zq_ne_entrypoint {
    file_offset record = 0; // where the entry table holds it
    std::uint32_t ordinal = 0;
    Address address;
};

struct ne_entry_bundle {
    static constexpr std::uint8_t movable = 0xff;

    std::uint8_t segment = 0; // or `movable`: each entry names its own
    std::vector<zq_ne_entrypoint> entries;
};

struct ne_name {
    std::string text;
    std::uint16_t ordinal = 0;
};

struct ne_import_rec {
    std::uint16_t module = 0; // from 1
    bool by_name = false;
    std::uint16_t ordinal = 0; // by name: the name's place in the imported names table

    friend auto operator<=>(const ne_import_rec&, const ne_import_rec&) = default;
};

// Each table holds as much as the file does.
struct zq_ne_shared {
    ne_header header;
    std::vector<ne_segment> segments;
    std::vector<ne_entry_bundle> entry_bundles;
    std::vector<std::string> module_names;
    // The first name of each is the module's description.
    std::vector<ne_name> resident_names;
    std::vector<ne_name> nonresident_names;

    // With the relocations come a made-up segment behind the file's own, and an address in it for each import.
    std::map<ne_import_rec, Address> imports;
    section_map sections;
};

zq_ne_shared read_ne(zq_streamfile& file, file_offset header_offset);

// Maps the segment under the next free number.
void ne_add_section(section_map& sections, std::string name, const ne_segment& segment);

// Empty where the file has none.
std::string ne_imported_name(zq_streamfile& file, const ne_header& header, std::uint16_t place);

} // namespace zq
