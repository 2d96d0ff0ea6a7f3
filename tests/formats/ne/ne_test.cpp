/*
 * Checks a segmented executable from parsing through relocation to analysis. ne_file reads the
 * header record and then builds a layer over the raw file that shows relocated sites as their
 * targets. Imports get addresses in a made-up segment behind the real ones, segment 4 in the
 * sample. When the relocation records are damaged there is no layer and no import, and the
 * analyser gets the raw file. In the sample, segments 1, 2 and 3 lie at 0x200, 0x300 and 0x400.
 */
#include "core/streams/memory_file.h"
#include "formats/ne/ne.h"
#include "formats/ne/ne_analyser.h"
#include "formats/ne/ne_relocations.h"
#include "support/analyser/flat_analyser.h"
#include "support/formats/format_tour.h"
#include "support/formats/ne_le_samples.h"
#include "support/formats/patched.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using test::from_hex;
using test::ne_program;
using test::patched;

// Places in the sample.
constexpr file_offset header = 0x40;
constexpr file_offset segment_table = 0x80;
constexpr file_offset end_of_tables = 0xf8;
constexpr file_offset first_call = 0x220;
constexpr file_offset first_fixup = 0x242;
constexpr file_offset data_segment = 0x400;

struct ne_file {
    explicit ne_file(const std::string& bytes) : raw(make<zq_mem_file>(byte_vector(bytes.begin(), bytes.end()))) {}

    owned<NEAnalyser> analyse() {
        // The cast gives both branches one type, as the layer and the raw file are of different
        // classes.
        auto analyser = make<NEAnalyser>(ne, layer ? static_cast<zq_streamfile&>(*layer) : *raw);
        analyser->begin_analysis();
        test::finish_analysis(*analyser);
        return analyser;
    }

    owned<zq_mem_file> raw;
    zq_ne_shared ne = read_ne(*raw, header);
    // Needs `raw` and `ne` to be complete, so it is declared last. It is null when the records are
    // damaged.
    owned<zq_ne_reloc_file> layer = ne_read_relocations(*raw, ne);
};

std::string label_at(const Analyser& analyser, std::uint16_t segment, std::uint16_t offset) {
    const Symbol* label = analyser.label_at(AddressX86_1616(segment, offset));
    // An empty string stands for no label, so a missing one shows up as a mismatch and not as a
    // null pointer.
    return label ? label->name : "";
}

TEST(ne_relocations, every_kind_of_site_reads_as_its_target) {
    ne_file file(ne_program());
    ASSERT_TRUE(file.layer);
    // 9a is a far call with the offset before the segment, so 0000 0400 is 4:0, the first import.
    // The next two calls share the import 4:1, and the fourth goes to 2:1 in a real segment.
    EXPECT_EQ(file.layer->bytes_at(first_call, 23), from_hex("9a00000400 9a01000400 9a01000400 9a01000200 b80300"));
    EXPECT_EQ(file.layer->bytes_at(0x301, 5), from_hex("9a01000400")) << "the second record for an import";
    EXPECT_EQ(file.layer->bytes_at(data_segment, 26),
              from_hex("bebaadde 1111 3412 341200000100 34120000 01000200 02000400"));

    // Skips 26 bytes of segment data, the record count and five records of 8 bytes, which leads to
    // the sixth.
    const file_offset movable_fixup = data_segment + 26 + 2 + 5 * 8;
    // Byte 6 of the record selects the entry ordinal. One without an entry is not treated as
    // damage: the layer is still there.
    EXPECT_EQ(ne_file(patched(ne_program(), movable_fixup + 6, "03")).layer->bytes_at(data_segment + 18, 4),
              from_hex("0000f100"))
        << "an unused ordinal";
    // A low-byte site takes just the 01 of its target and leaves the bytes behind it as they are
    // on disk.
    EXPECT_EQ(ne_file(patched(ne_program(), movable_fixup, "00")).layer->bytes_at(data_segment + 18, 4),
              from_hex("01ff0000"))
        << "a low byte";
}

TEST(ne_relocations, damage_leaves_the_record_without_imports) {
    // Each site holds the offset of the next in its chain, with ffff at the end. The operand of
    // the first call is at 1:21, so 2100 links it to itself, and 2600 written at 1:2b leads back
    // to the site before it. 4000 is the first offset past the segment.
    const std::pair<const char*, std::string> cases[] = {
        {"a site that leads to itself", patched(ne_program(), first_call + 1, "2100")},
        {"a loop of two sites", patched(ne_program(), first_call + 11, "2600")},
        {"a link out of the segment", patched(ne_program(), first_call + 1, "4000")},
        {"a site behind the file", patched(ne_program(), first_fixup + 2, "00f0")},
        {"an unknown source type", patched(ne_program(), first_fixup, "04")},
        {"an absurd count", patched(ne_program(), first_fixup - 2, "ffff")},
        {"a huge shift", patched(ne_program(), header + 0x32, "4800")},
        {"a table cut short", ne_program().substr(0, ne_program().size() - 1)},
    };
    for (const auto& [what, bytes] : cases) {
        const ne_file file(bytes);
        EXPECT_FALSE(file.layer) << what;
        EXPECT_TRUE(file.ne.imports.empty()) << what;
        // The three real segments remain, without a fourth for imports.
        EXPECT_EQ(file.ne.sections.sections().size(), 3U) << what;
    }
}

TEST(ne_relocations, segments_that_all_share_one_table_are_corrupted) {
    // Claims 0x400 segments and moves their table to 0x4c0 behind the header, where the loop
    // writes as many copies of the first entry. That entry is valid on its own; what is refused is
    // its repetition.
    std::string bytes = patched(patched(ne_program(), header + 0x1c, "0004"), header + 0x22, "c004");
    bytes.resize(header + 0x4c0);
    for (int i = 0; i < 0x400; ++i)
        bytes += bytes.substr(segment_table, ne_segment_entry_size);
    EXPECT_FALSE(ne_file(bytes).layer);
}

TEST(ne_relocations, more_than_a_million_sites_are_corrupted) {
    std::string segment; // one chain through all its words, and the table that starts it
    // Each word holds the offset of the next up to 0xfffc, where ffff ends the chain. One record
    // thus starts 32767 sites.
    for (unsigned next = 2; next < 0xfffe; next += 2)
        segment += {static_cast<char>(next), static_cast<char>(next >> 8)};
    segment += text_of(from_hex("ffff 0100 0500 0000 0100 0000"));
    segment.resize(0x20000);

    // 34 * 32767 is 1114078 sites, just over a million. The two segments tried at the end have
    // 65534 and are accepted.
    constexpr int count = 34;
    // A shift of 0x11 makes sectors of 0x20000 bytes, the size each segment is padded to, so
    // sector i + 1 is where the loop appends copy i.
    std::string bytes = patched(patched(ne_program(), header + 0x1c, fmt_string("%02x", count)), header + 0x32, "11");
    bytes.resize(segment.size());
    for (int i = 0; i < count; ++i)
        bytes = patched(std::move(bytes), segment_table + i * 8, fmt_string("%02x00 feff 0001 0000", i + 1)) + segment;
    EXPECT_FALSE(ne_file(bytes).layer);
    EXPECT_TRUE(ne_file(patched(bytes, header + 0x1c, "02")).layer);
}

TEST(ne_relocations, a_write_stores_only_the_bytes_that_differ_from_what_was_read) {
    ne_file file(ne_program());
    const byte_vector typed = from_hex("ea00000400 9a01550400");
    ASSERT_EQ(file.layer->write_at(first_call, typed), typed.size());
    // 01 was typed where 01 was read, so the link 2b stays on disk. 55 differs and is stored, and
    // the segment 0400 stays 0000. Otherwise relocated values would replace the links in the file.
    EXPECT_EQ(file.raw->bytes_at(first_call, typed.size()), from_hex("eaffff0000 9a2b550000"));
    EXPECT_EQ(file.layer->bytes_at(first_call, typed.size()), typed);
}

TEST(ne_parser, a_length_of_0_is_64k_unless_the_segment_has_no_sector) {
    // An entry begins with its sector and length, 16 bits each, so this is sector 5 with length 0.
    EXPECT_EQ(ne_file(patched(ne_program(), segment_table, "05000000")).ne.segments[0].size, 0x10000U);
    EXPECT_EQ(ne_file(patched(ne_program(), segment_table, "00000000")).ne.segments[0].size, 0U);
}

TEST(ne_parser, a_shift_of_0_means_sectors_of_512_bytes_where_the_file_has_room_for_them) {
    const std::string bytes = patched(ne_program(), header + 0x32, "00");
    // Segment 2 starts at sector 3, so 3 * 0x200 = 0x600. Without the padding the shift of 0 is
    // taken as it stands, and the offset is 3.
    EXPECT_EQ(ne_file(bytes + std::string(0x800, '\0')).ne.segments[1].offset, 0x600U);
    EXPECT_EQ(ne_file(bytes).ne.segments[1].offset, 3U);
}

TEST(ne_parser, the_non_resident_names_are_absent_at_offset_0_and_never_longer_than_64k) {
    EXPECT_THAT(ne_file(patched(ne_program(), header + 0x2c, "00000000")).ne.nonresident_names, testing::IsEmpty());
    const std::string endless = patched(ne_program(), header + 0x2c, "00050000") + std::string(0x20000, '\1');
    // In a run of 01 bytes each name is a length, one character and a 2-byte ordinal, 4 bytes in
    // all, and at most 0xffff bytes are read.
    EXPECT_EQ(ne_file(endless).ne.nonresident_names.size(), 0xffffU / 4);
}

TEST(ne_analyser, names_the_entry_point_the_exports_and_the_imports) {
    ne_file file(ne_program());
    const auto analyser = file.analyse();
    EXPECT_EQ(label_at(*analyser, 1, 0x20), "entrypoint");
    EXPECT_EQ(label_at(*analyser, 1, 0x38), "exp_FIRST_1");
    // Ordinal 2 has no name, so its label carries just the number.
    EXPECT_EQ(label_at(*analyser, 1, 0x3c), "exp_2");
    EXPECT_EQ(label_at(*analyser, 2, 1), "exp_HELPER_5");
    EXPECT_EQ(label_at(*analyser, 4, 0), "KERNEL:005b");
    EXPECT_EQ(label_at(*analyser, 4, 1), "USER:MESSAGEBEEP");
    EXPECT_EQ(label_at(*analyser, 4, 2), "invalid!:0007");

    const Address beep = AddressX86_1616(4, 1);
    // Two calls in segment 1 and the one at 0x301 in segment 2.
    EXPECT_EQ(analyser->xrefs_at(beep).size(), 3U);
    EXPECT_EQ(analyser->section_name_of(beep), "faked names");
    EXPECT_FALSE(analyser->is_initialized(beep));
    EXPECT_THAT(analyser->comments_at(AddressX86_1616(3, 0)),
                testing::IsSupersetOf({";  section 3 <seg3>", ";  virtual address  00030000  virtual size   00000040",
                                       ";  file offset      00000400  file size      0000001a"}));
}

TEST(ne_analyser, a_self_loading_program_starts_at_its_loader_and_has_only_segment_1_relocated) {
    // The patch sets the flag word to 0x0800, which marks a program that loads itself.
    ne_file file(patched(ne_program(), header + 0x0c, "0008"));
    EXPECT_EQ(file.layer->bytes_at(first_call, 5), from_hex("9a00000400"));
    // This call lies in segment 2 and reads as it is on disk.
    EXPECT_EQ(file.layer->bytes_at(0x301, 5), from_hex("9affff0000"));

    // The layer was built together with the file, so this no longer bears on relocation.
    file.ne.entry_bundles.clear(); // the loader's procedures are exported too, and would be named so
    const auto analyser = file.analyse();
    EXPECT_EQ(label_at(*analyser, 1, 0x18), "loader_ptr_3");
    EXPECT_EQ(label_at(*analyser, 1, 0x38), "loader_entry_1");
    EXPECT_EQ(label_at(*analyser, 1, 0x3c), "loader_entry_2");
    EXPECT_EQ(analyser->ops_parsed(), 4U);
}

TEST(ne_format, survives_damaged_tables_and_a_cut_anywhere) {
    test::running_ui ui;
    const std::string bytes = ne_program();
    ASSERT_THAT(tour_format(ui, ne_init, bytes), testing::ElementsAre("ne/header", "ne/segments", "ne/imports",
                                                                      "ne/entrypoints", "ne/names", "ne/image"));
    tour_damaged_copies(ui, ne_init, bytes, header, end_of_tables, "\xff\xff");
    tour_damaged_copies(ui, ne_init, bytes, header, end_of_tables, std::string(2, '\0'));
    // Covers the first two relocation records, 8 bytes each.
    tour_damaged_copies(ui, ne_init, bytes, first_fixup, first_fixup + 16, "\xff");
    // Cuts closely within the tables, where each field matters, and coarsely in the segments
    // behind them.
    for (std::size_t size = header + 2; size < bytes.size(); size += size < end_of_tables ? 3 : 31)
        EXPECT_THAT(tour_format(ui, ne_init, bytes.substr(0, size)), testing::Contains("ne/header")) << size;
}

} // namespace
} // namespace zq
