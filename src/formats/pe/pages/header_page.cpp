/*
 * Builds the page of the PE headers from blocks of editable fields. The field tables hold offsets
 * that count from a base, and pe_header_init() and its helpers pair each table with the right base
 * from pe_headers. The blocks that depend on the layout of the optional header appear when its
 * magic is known. Links in the directories' block carry a directory's index and a kind; they come
 * back through follow_link(), which opens either the raw bytes or the page that shows the
 * directory decoded.
 */
#include "formats/coff/coff_fields.h"
#include "formats/common/pages.h"
#include "formats/pe/pages/pe_pages.h"
#include "formats/pe/pe_shared.h"
#include "ui/message_box.h"

namespace zq {
namespace {

constexpr byte_order order = byte_order::little_endian;

// A section's block has the id 100 plus its index, so section 3 has 103. The ids of the single
// blocks must stay below 100 to remain distinct from these.
enum block_uid : std::uint64_t { title_uid, coff_uid, optional_uid, nt_uid, directories_uid, first_section_uid = 100 };

constexpr text_table_row magics[] = {{0x107, "ROM image"}, {0x10b, "PE/PE32"}, {0x20b, "PE32+/PE64"}};

constexpr text_table_row subsystems[] = {
    {0, "generic"},   {1, "native"},         {2, "Windows GUI"}, {3, "Windows CUI"}, {5, "OS/2 CUI"},
    {7, "POSIX CUI"}, {9, "Windows CE GUI"}, {10, "EFI"},        {11, "EFI/boot"},   {12, "EFI/runtime"},
};

constexpr field_mask_entry signature[] = {{"magic", {tag_make_edit_dword(0x00)}}};

// The offsets of these five count from the optional header.
constexpr field_mask_entry pe32_image_base[] = {
    {"image base", {tag_make_edit_dword(0x1c)}},
};

// The field is 8 bytes wide here and starts 4 bytes earlier than in PE32. Both end at 0x20, where
// the fields common to both formats begin.
constexpr field_mask_entry pe32_plus_image_base[] = {
    {"image base", {tag_make_edit_qword(0x18)}},
};

// These have the same offsets and widths in both formats, from 0x20 up to 0x47, so one table is
// enough.
constexpr field_mask_entry nt_fields[] = {
    {"section alignment", {tag_make_edit_dword(0x20)}},
    {"file alignment", {tag_make_edit_dword(0x24)}},
    {"major OS version", {tag_make_edit_word(0x28)}},
    {"minor OS version", {tag_make_edit_word(0x2a)}},
    {"major image version", {tag_make_edit_word(0x2c)}},
    {"minor image version", {tag_make_edit_word(0x2e)}},
    {"major subsystem version", {tag_make_edit_word(0x30)}},
    {"minor subsystem version", {tag_make_edit_word(0x32)}},
    {"Win32 version", {tag_make_edit_dword(0x34)}},
    {"size of image", {tag_make_edit_dword(0x38)}},
    {"size of headers", {tag_make_edit_dword(0x3c)}},
    {"checksum", {tag_make_edit_dword(0x40)}},
    {"subsystem", {tag_make_edit_word(0x44), " ", tag_make_desc_word(0x44, subsystems)}},
    {"dll characteristics", {tag_make_edit_word(0x46)}},
};

constexpr field_mask_entry pe32_limits[] = {
    {"stack reserve", {tag_make_edit_dword(0x48)}}, {"stack commit", {tag_make_edit_dword(0x4c)}},
    {"heap reserve", {tag_make_edit_dword(0x50)}},  {"heap commit", {tag_make_edit_dword(0x54)}},
    {"loader flags", {tag_make_edit_dword(0x58)}},  {"number of directory entries", {tag_make_edit_dword(0x5c)}},
};

// The four sizes take 8 bytes each instead of 4, which is 16 more in all. That moves the loader
// flags from 0x58 to 0x68 and the number of entries from 0x5c to 0x6c.
constexpr field_mask_entry pe32_plus_limits[] = {
    {"stack reserve", {tag_make_edit_qword(0x48)}}, {"stack commit", {tag_make_edit_qword(0x50)}},
    {"heap reserve", {tag_make_edit_qword(0x58)}},  {"heap commit", {tag_make_edit_qword(0x60)}},
    {"loader flags", {tag_make_edit_dword(0x68)}},  {"number of directory entries", {tag_make_edit_dword(0x6c)}},
};

struct directory_row {
    std::string_view description;
    std::string_view page{}; // that shows it "cooked"
};

// A row's place is the index of its directory in the file, so rows can't be reordered. A row
// without a page name gets no "cook" link.
constexpr directory_row directory_rows[pe_directory_count] = {
    {"export directory             (rva/size)", pe_exports_name},
    {"import directory             (rva/size)", pe_imports_name},
    {"resource directory           (rva/size)", pe_resources_name},
    {"exception directory          (rva/size)"},
    {"security directory           (rva/size)"},
    {"base relocation table        (rva/size)"},
    {"debug directory              (rva/size)"},
    {"description string           (rva/size)"},
    {"machine value (GP)           (rva/size)"},
    {"thread local storage (TLS)   (rva/size)"},
    {"load configuration directory (rva/size)"},
    {"bound import directory       (ofs/size)"},
    {"import address table (IAT)   (rva/size)"},
    {"delay import descriptor      (rva/size)"},
    {"COM+ runtime header          (rva/size)"},
    {"reserved (15)                (rva/size)"},
};

// A link's `position` is its directory's index, and its `extra` one of these.
enum directory_link : std::uint64_t { raw_link, cooked_link };

class zq_pe_header_viewer : public zq_uformat_viewer {
protected:
    bool follow_link(line_locator target) override {
        // The position is the loop index from add_directories(), and that makes a cooked link just
        // for rows that name a page, so the name looked up here is not empty.
        if (target.extra == raw_link)
            show_raw(static_cast<pe_directory_index>(target.position));
        else
            show_cooked(directory_rows[target.position].page);
        return true;
    }

private:
    void show_raw(pe_directory_index index) {
        const pe_headers& headers = get_group()->get_shared_data<zq_pe_shared>().headers;
        const pe_data_directory& directory = headers.directory(index);
        // For bound imports the field is taken as a file offset, as "ofs" in the row's label says.
        // Sent through the conversion from an rva, it could give another place or none.
        const std::optional<file_offset> offset =
            index == pe_directory_index::bound_imports ? directory.rva : pe_rva_to_file_offset(headers, directory.rva);
        if (!offset) {
            error_box("can't follow: directory RVA %08x is not valid !", directory.rva);
            return;
        }
        // Comes after the check, so that a link that can't be followed saves no state.
        push_vstate();
        show_in_hex_view(*get_group(), *offset, directory.size);
    }

    void show_cooked(std::string_view name) {
        // The page can be absent although the link is there: pe_exports_init(), for one, makes
        // none when its directory is corrupted. The link then does nothing.
        if (zq_view* page = find_page(*get_group(), name)) {
            push_vstate();
            application->focus(*page);
        }
    }
};

void add_nt_fields(zq_mask_sub& lines, const pe_headers& headers) {
    const file_offset base = headers.optional_header_offset();
    // The lines follow the order of the offsets: the image base, the common fields, then the
    // limits. The first and the last table must be for the same format, and whatever is not PE32
    // is shown as PE32+.
    lines.add_field_lines(headers.is_pe32() ? pe32_image_base : pe32_plus_image_base, base, order);
    lines.add_field_lines(nt_fields, base, order);
    lines.add_field_lines(headers.is_pe32() ? pe32_limits : pe32_plus_limits, base, order);
}

void add_directories(zq_mask_sub& lines, const pe_headers& headers) {
    for (std::size_t i = 0; i < pe_directory_count; ++i) {
        const directory_row& row = directory_rows[i];
        // The two values are the rva and the size. Their offsets count from the directory's own
        // entry, so with 8 bytes for each, entry 2 starts 16 bytes after the first.
        tagged_line line = make_field_line({row.description, {repeated(tag_make_edit_dword(0), 2, " ")}},
                                           headers.directories_offset() + i * pe_data_directory_size, order);
        line << " " << tag_make_sel({.position = i, .extra = raw_link}, "raw");
        if (!row.page.empty())
            line << " " << tag_make_sel({.position = i, .extra = cooked_link}, "cook");
        lines.add_line(std::move(line));
    }
}

void add_sections(zq_uformat_viewer& page, const pe_headers& headers) {
    for (std::size_t i = 0; i < headers.section_headers.size(); ++i) {
        const coff_section_header& section = headers.section_headers[i];
        // The title carries the name, rva and size, so they can be read while the block is folded.
        // Sections are numbered from 0 here.
        const std::string title = fmt_string("section header %d: %-8s rva %08x vsize %08x", i, section.name,
                                             section.virtual_address, section.virtual_size);
        add_coff_section_header(add_folded_block(page, first_section_uid + i, title), headers.section_table_offset(),
                                i);
    }
}

} // namespace

owned<zq_view> pe_header_init(const bounds& area, zq_streamfile& file, zq_format_group& group) {
    const pe_headers& headers = group.get_shared_data<zq_pe_shared>().headers;
    auto page = make_page<zq_pe_header_viewer>(area, "pe/header", file, group);
    add_block(*page, title_uid, fmt_string("* PE header at offset %08x", headers.header_offset));

    zq_mask_sub& coff = add_folded_block(*page, coff_uid, "COFF header");
    // The signature stands before the COFF header, so it has its own base, the start of the PE
    // header, although it is shown in the same block.
    coff.add_field_lines(signature, headers.header_offset, order);
    add_coff_file_header(coff, headers.coff_header_offset());

    add_coff_optional_header(add_folded_block(*page, optional_uid, "optional header"), headers.optional_header_offset(),
                             magics, headers.has_known_magic());
    // Without a known magic it is undecided how wide the fields are, and so where the limits and
    // the directories lie. The sections are still added, as they come from headers that are
    // already parsed.
    if (headers.has_known_magic()) {
        add_nt_fields(add_folded_block(*page, nt_uid, "optional header: NT fields"), headers);
        add_directories(add_folded_block(*page, directories_uid, "optional header: directories"), headers);
    }
    add_sections(*page, headers);
    return page;
}

} // namespace zq
