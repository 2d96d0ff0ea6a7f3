/*
 * Reads the internal fixups of an LE file into a layer that patches the bytes of the image when
 * they are read. le_read_fixups walks the fixup page table and gives each page's run of records to
 * read_page, page_fixups decodes them and adds one entry per source offset, and patch_window later
 * computes the value for an entry. The header, pages and objects of the shared data must be filled
 * in before.
 */
#include "formats/le/le_relocations.h"

#include "core/streams/byte_reader.h"
#include "formats/common/work_allowance.h"
#include "formats/le/le_shared.h"

namespace zq {
namespace {

// A record is {source 8, target flags 8, source offset 16, object 8, target offset 16 or 32}. With a list, a count of
// 8 bits takes the source offset's place and that many source offsets follow the record. A selector has no target
// offset.
constexpr std::uint8_t source_type_mask = 0x0f;
// A source byte of 0x27 is therefore a list of fixups of type 7, offset32.
constexpr std::uint8_t source_list_flag = 0x20;
constexpr std::uint8_t internal_target16 = 0x00;
constexpr std::uint8_t internal_target32 = 0x10;

bool is_supported(le_source_type type) {
    using enum le_source_type;
    // The types have gaps: 1, 4 and the values above 8 pass the mask but stand for nothing that
    // patch_window can write.
    return type == byte || type == selector || type == pointer_1616 || (type >= offset16 && type <= relative32);
}

// Its functions answer false, or throw truncated_data, at an error.
class page_fixups {
public:
    page_fixups(const zq_le_shared& le, std::size_t page, zq_le_reloc_file& layer)
        : le_(le), page_start_(static_cast<std::int64_t>(page * le.header.page_size)), layer_(layer) {}

    bool read_record(byte_reader& records);

private:
    bool add(std::uint16_t source_offset, zq_le_reloc_entry reloc);

    const zq_le_shared& le_;
    std::int64_t page_start_;
    zq_le_reloc_file& layer_;
};

bool page_fixups::read_record(byte_reader& records) {
    const std::uint8_t source = records.u8();
    const std::uint8_t target_flags = records.u8();
    const auto type = static_cast<le_source_type>(source & source_type_mask);
    // The rest of the record is laid out by these two bytes, so with an unknown value the start of
    // the next record cannot be found either and the page ends here.
    if (!is_supported(type) || (target_flags != internal_target16 && target_flags != internal_target32))
        return false;

    const bool has_list = (source & source_list_flag) != 0;
    const std::uint16_t count_or_offset = has_list ? records.u8() : records.u16();
    const std::uint8_t object_number = records.u8();
    std::uint32_t target_offset = 0;
    if (type != le_source_type::selector)
        target_offset = target_flags == internal_target32 ? records.u32() : records.u16();
    if (object_number == 0 || object_number > le_.objects.size())
        return false;

    const auto object = static_cast<std::uint16_t>(object_number - 1);
    // The source stays 0 until add fills it in, once for each offset of a list. For a selector,
    // the target is the base of the object.
    const zq_le_reloc_entry reloc{type, object, 0, le_.objects[object].base + target_offset};
    if (!has_list)
        return add(count_or_offset, reloc);
    for (unsigned i = 0; i < count_or_offset; ++i) {
        if (!add(records.u16(), reloc))
            return false;
    }
    return true;
}

// A fixup that begins on the page before has a negative offset.
bool page_fixups::add(std::uint16_t source_offset, zq_le_reloc_entry reloc) {
    // An offset below the page size counts as it stands, and others are read as signed. On page 1
    // with pages of 0x1000, 0xfffe gives 0x1000 - 2 = 0xffe; on page 0 it gives -2, which is
    // refused.
    const bool in_page = source_offset < le_.header.page_size;
    const std::int64_t site = page_start_ + (in_page ? source_offset : static_cast<std::int16_t>(source_offset));
    if (site < 0 || layer_.is_full())
        return false;
    // The layer files the entry by image offset, but the entry itself holds a linear address,
    // which relative32 needs.
    reloc.source = static_cast<std::uint32_t>(site + le_image_base);
    layer_.add_reloc(static_cast<file_offset>(site), reloc); // refused where both pages list it
    return true;
}

// The slice keeps a damaged record from running on into those of the next page. page_fixups is
// passed by value but holds references, so the copy fills the same layer.
bool read_page(byte_reader records, file_offset size, page_fixups fixups) {
    try {
        for (byte_reader own = records.slice(size); !own.at_end();) {
            if (!fixups.read_record(own))
                return false;
        }
        return true;
    } catch (const truncated_data&) {
        return false;
    }
}

} // namespace

void zq_le_reloc_file::patch_window(const zq_le_reloc_entry& reloc, reloc_window& window) {
    switch (reloc.type) {
    case le_source_type::byte: put_in_window(window, byte_field, reloc.target); break;
    case le_source_type::selector: put_in_window(window, word_field, reloc.object); break;
    case le_source_type::pointer_1616: put_far_pointer(window, word_field, reloc.target, reloc.object); break;
    case le_source_type::offset16: put_in_window(window, word_field, reloc.target); break;
    case le_source_type::pointer_1632: put_far_pointer(window, dword_field, reloc.target, reloc.object); break;
    case le_source_type::offset32: put_in_window(window, dword_field, reloc.target); break;
    case le_source_type::relative32:
        // Counted from the end of the dword: from 0x1000 to 0x2000 it is 0x2000 - 0x1004 = 0xffc.
        // For a target further back the difference wraps around in 32 bits.
        put_in_window(window, dword_field, reloc.target - (reloc.source + dword_field));
        break;
    }
}

bool le_read_fixups(zq_streamfile& file, const zq_le_shared& le, zq_le_reloc_file& layer) {
    const byte_reader reader(file, byte_order::little_endian);
    work_allowance allowance(file);
    bool sound = true;
    for (std::size_t page = 0; page < le.pages.size(); ++page) {
        // A page's records end where those of the next begin.
        byte_reader limits = reader.at(le.header.fixup_pages + page * dword_field);
        // A page needs two entries, its own and the next, so the table has one more entry than
        // there are pages. Where it ends early, the remaining pages get no fixups.
        if (limits.remaining() < dword_field + dword_field)
            return false;
        const file_offset start = limits.u32();
        const file_offset end = limits.u32();
        // Limits of 0, 0x20 and 0x20 give the first page 0x20 bytes of records and the second
        // none, which is no error. A bad page just clears the result, and the loop goes on to the
        // next.
        if (end < start || !allowance.spend(end - start))
            sound = false;
        else if (end > start)
            sound &= read_page(reader.at(le.header.fixup_records + start), end - start, {le, page, layer});
    }
    return sound;
}

} // namespace zq
