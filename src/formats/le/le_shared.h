#pragma once
// What is read from a "linear executable" or VxD: the record that its pages and its analyser share.
//
// A place has three forms: an offset in the LE file, an image offset (see le_page_file.h), and a linear address, which
// is the image offset plus `le_image_base`.

#include "core/flag_set.h"
#include "formats/common/section_map.h"
#include "formats/le/le_page_file.h"
#include "formats/le/le_relocations.h"

namespace zq {

inline constexpr std::uint32_t le_image_base = 0x400000;

inline constexpr file_offset le_page_entry_size = 4;
inline constexpr file_offset le_object_entry_size = 24;

// The fields in use. The places of the tables count from the start of the file.
struct le_header {
    file_offset offset = 0;
    std::uint32_t page_count = 0;
    std::uint32_t start_object = 0; // from 1; 0 for none
    std::uint32_t eip = 0;
    std::uint32_t page_size = 0;
    std::uint32_t last_page_size = 0;
    std::uint32_t object_count = 0;
    file_offset object_table = 0;
    file_offset page_map = 0;
    file_offset entry_table = 0;
    file_offset fixup_pages = 0;
    file_offset fixup_records = 0;
    file_offset data_pages = 0;
    bool has_vxd_fields = false;
};

enum class le_object_flag : std::uint32_t { readable = 0x0001, writable = 0x0002, executable = 0x0004, use32 = 0x2000 };
template <> inline constexpr bool is_flag_set<le_object_flag> = true;

struct le_object {
    std::uint32_t virtual_size = 0;
    le_object_flag flags{};
    std::uint32_t first_page = 0; // from 1
    std::uint32_t page_count = 0;
    std::string name;
    std::uint32_t base = 0; // linear

    int code_bits() const { return has(flags, le_object_flag::use32) ? 32 : 16; }
};

enum class le_bundle_flag : std::uint8_t { valid = 0x01, offsets32 = 0x02 };
template <> inline constexpr bool is_flag_set<le_bundle_flag> = true;

struct le_entry {
    file_offset record = 0; // where the entry table holds it
    bool exported = false;
    std::uint32_t offset = 0; // in the bundle's object
};

struct le_entry_bundle {
    le_bundle_flag flags{};
    std::uint16_t object = 0; // from 1
    std::vector<le_entry> entries;
};

// The descriptor block of a VxD, with its pointers relocated.
struct vxd_descriptor {
    file_offset image_offset = 0;
    Address control;
    Address v86_control;
    Address pm_control;
};

// Each table holds as much as the file does.
struct zq_le_shared {
    le_header header;
    std::vector<le_page> pages;
    std::vector<le_object> objects;
    std::vector<le_entry_bundle> entry_bundles;
    section_map sections; // one for each object; its offsets are image offsets

    owned<zq_le_page_file> page_file;   // over the LE file
    owned<zq_le_reloc_file> reloc_file; // over the page file
    bool fixups_are_sound = true;
    std::optional<vxd_descriptor> vxd;

    // Invalid without a start object.
    Address entry() const;
};

// The layers in the record borrow the file.
zq_le_shared read_le(zq_streamfile& file, file_offset header_offset);

} // namespace zq
