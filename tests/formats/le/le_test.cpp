/*
 * Checks how a linear executable is read in layers: the page file joins scattered pages into one
 * run, the relocation file shows the objects at their image offsets with fixups applied, and the
 * analyser explores that image. le_file does the reading and gives access to each step. The tests
 * patch single fields of two samples, a program and a driver, at the offsets named below. Expected
 * bytes are little endian, and image offsets count from le_image_base.
 */
#include "core/streams/memory_file.h"
#include "formats/le/le.h"
#include "formats/le/le_analyser.h"
#include "support/analyser/flat_analyser.h"
#include "support/formats/format_tour.h"
#include "support/formats/ne_le_samples.h"
#include "support/formats/patched.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using test::from_hex;
using test::le_program;
using test::patched;
using test::vxd_driver;

// Places in the sample.
constexpr file_offset header = 0x40;
constexpr file_offset object_table = 0x104;
constexpr file_offset entry_table = 0x140;
constexpr file_offset fixup_pages = 0x154;
constexpr file_offset second_fixup = 0x16b;

struct le_file {
    explicit le_file(const std::string& bytes) : raw(make<zq_mem_file>(byte_vector(bytes.begin(), bytes.end()))) {}

    byte_vector image(file_offset offset, file_offset size) const { return le.reloc_file->bytes_at(offset, size); }

    // The analyser is built on this object's record and relocation file, so the le_file must
    // outlive it.
    owned<LEAnalyser> analyse() const {
        auto analyser = make<LEAnalyser>(le, *le.reloc_file);
        analyser->begin_analysis();
        test::finish_analysis(*analyser);
        return analyser;
    }

    // Declared before `le`, which is read from it and whose page file writes through to it.
    owned<zq_mem_file> raw;
    zq_le_shared le = read_le(*raw, header);
};

constexpr Address linear(std::uint32_t image_offset) {
    return AddressX86Flat32(le_image_base + image_offset);
}

TEST(le_page_file, joins_the_pages_in_the_order_of_the_map_and_stops_at_a_hole) {
    const le_file file(le_program());
    zq_le_page_file& pages = *file.le.page_file;
    // The first page lies at 0x300 in the file and the second at 0x200, so this read goes from
    // 0x3ff back to 0x200. It asks for 0x20 bytes and gets 8, as the joined pages end at 0x105.
    EXPECT_EQ(pages.bytes_at(0xfd, 0x20), from_hex("be0000 0000c3f9c3"));
    EXPECT_EQ(pages.unmap_offset(0x202), 0x102U);
    EXPECT_EQ(pages.unmap_offset(0x205), std::nullopt);

    // Six of the seven bytes fit, one at 0x3ff and five from 0x200 on. The count tells the caller
    // that the last was not stored.
    EXPECT_EQ(pages.write_at(0xff, from_hex("01 0203040506 07")), 6U);
    EXPECT_EQ(text_of(file.raw->bytes_at(0, max_file_size)),
              patched(patched(le_program(), 0x3ff, "01"), 0x200, "0203040506"));
}

TEST(le_page_file, an_object_keeps_all_that_the_file_holds_of_it) {
    EXPECT_EQ(text_of(le_file(le_program()).image(0x21c, 13)), "a linear text") << "larger than its pages";
    // The patch gives the first object a size of 0x200, and all of it can be read.
    EXPECT_EQ(le_file(patched(le_program(), object_table, "0002")).image(0, 0x200).size(), 0x200U) << "whole pages";
}

TEST(le_relocations, every_kind_of_site_reads_as_its_target) {
    const le_file file(le_program());
    EXPECT_TRUE(file.le.fixups_are_sound);
    // a1 takes the absolute address 0x400218, while e8 takes a distance from its own end: 0x60 +
    // 0x9d = 0xfd, the code checked next.
    EXPECT_EQ(file.image(0x56, 10), from_hex("a118024000 e89d000000"));
    // The operand starts at 0xfe and runs over the page boundary at 0x100.
    EXPECT_EQ(file.image(0xfd, 6), from_hex("be1c024000 c3")) << "begins on the page before";
    // The target 0x400234 reads as 34 at a byte site, 3402 at a 16-bit one and 34024000 at a
    // 32-bit one, with 0100 behind the offset where a selector belongs.
    EXPECT_EQ(file.image(0x200, 0x18), from_hex("34ee 0100 34020100 3402 340240000100 45234100 45234100"));
}

TEST(le_relocations, an_error_costs_only_the_rest_of_its_page) {
    // A record starts with source type and flags, then a 16-bit site offset and the object number.
    // An offset of feff is -2, which on the first page lies before the image.
    const std::pair<const char*, std::string> cases[] = {
        {"an unknown source type", patched(le_program(), second_fixup, "04")},
        {"an import", patched(le_program(), second_fixup + 1, "01")},
        {"a site before the image", patched(le_program(), second_fixup + 2, "feff")},
        {"object 0", patched(le_program(), second_fixup + 4, "00")},
        {"object 3", patched(le_program(), second_fixup + 4, "03")},
        {"a record cut short", patched(le_program(), fixup_pages + 4, "08")},
    };
    for (const auto& [what, bytes] : cases) {
        const le_file file(bytes);
        EXPECT_FALSE(file.le.fixups_are_sound) << what;
        // The first fixup of the page still holds and the second site, at 0x1c, stays zero. The
        // site at 0x202 is on another page and keeps its target.
        EXPECT_EQ(file.image(0x18, 8), from_hex("50004000 00000000")) << what;
        EXPECT_EQ(file.image(0x202, 2), from_hex("0100")) << what;
    }
}

TEST(le_parser, a_driver_needs_its_header_fields_and_one_exported_32_bit_entry_in_object_1) {
    EXPECT_TRUE(le_file(vxd_driver()).le.vxd);
    EXPECT_FALSE(le_file(le_program()).le.vxd);
    // The places are the fields of the first bundle: count, type, object, flags and offset. Each
    // change alone stops the file from counting as a driver.
    const std::pair<file_offset, const char*> changes[] = {{0, "02"}, {1, "01"}, {2, "02"}, {4, "00"}, {5, "0001"}};
    for (const auto& [place, bytes] : changes)
        EXPECT_FALSE(le_file(patched(vxd_driver(), entry_table + place, bytes)).le.vxd) << place;
}

TEST(le_parser, a_bundle_of_unused_ordinals_is_only_its_count_and_type) {
    // 0500 is five unused ordinals with no object number behind them; expecting one would misread
    // all that follows. Next come one 16-bit entry in object 2 at 0x1234 and the 00 that ends the
    // table.
    const le_file file(patched(le_program(), entry_table, "0500 0101 0200 013412 00"));
    ASSERT_EQ(file.le.entry_bundles.size(), 1U);
    EXPECT_EQ(file.le.entry_bundles[0].entries.at(0).offset, 0x1234U);
}

TEST(le_analyser, a_driver_is_explored_from_its_procedures_with_service_names) {
    const le_file file(vxd_driver());
    const auto analyser = file.analyse();
    EXPECT_EQ(analyser->initial_address(), linear(0x50));
    EXPECT_EQ(analyser->find_symbol_by_name("VxD_control")->location->addr, linear(0x50));
    EXPECT_EQ(analyser->find_symbol_by_name("VxD_v86_control")->location->addr, linear(0x103));
    EXPECT_FALSE(analyser->find_symbol_by_name("VxD_pm_control"));
    EXPECT_FALSE(analyser->find_symbol_by_name("entrypoint"));
    // The program in the next test reads as an int at the same address; the service call is
    // decoded for the driver.
    EXPECT_THAT(analyser->disassembly_text(linear(0x50)).text, testing::StartsWith("VxDCall"));
    EXPECT_EQ(analyser->xrefs_at(linear(0x21c)).size(), 1U);
    EXPECT_THAT(
        analyser->comments_at(linear(0x200)),
        testing::IsSupersetOf({";  section 2 <seg2> USE16", ";  virtual address  00400200  virtual size   0000002a"}));
}

TEST(le_analyser, a_program_is_explored_from_its_entry_point_without_them) {
    const le_file file(le_program());
    const auto analyser = file.analyse();
    EXPECT_EQ(analyser->find_symbol_by_name("entrypoint")->location->addr, linear(0x50));
    EXPECT_THAT(analyser->disassembly_text(linear(0x50)).text, testing::StartsWith("int"));
}

TEST(le_format, survives_damaged_tables_and_a_cut_anywhere) {
    test::running_ui ui;
    const std::string bytes = patched(vxd_driver(), header + 0x18, "01"); // with a start object too
    // tour_format is found without its namespace because running_ui belongs to zq::test.
    ASSERT_THAT(tour_format(ui, le_init, bytes), testing::ElementsAre("le/header", "le/vxd descriptor", "le/page map",
                                                                      "le/objects", "le/entrypoints", "le/image"));
    // The lengths are explicit because of the zeros. The last filler is 0x7f000000 as a dword,
    // huge but still positive when signed.
    for (const std::string& filler : {std::string(4, '\xff'), std::string(4, '\0'), std::string("\0\0\0\x7f", 4)})
        tour_damaged_copies(ui, le_init, bytes, header, second_fixup, filler);
    // The shortest cut still holds the two bytes of the signature at the header.
    for (std::size_t size = header + 2; size < bytes.size(); size += 17)
        EXPECT_THAT(tour_format(ui, le_init, bytes.substr(0, size)), testing::Contains("le/header")) << size;
}

} // namespace
} // namespace zq
