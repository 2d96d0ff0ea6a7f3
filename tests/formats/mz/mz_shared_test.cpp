/*
 * Checks the arithmetic on DOS header fields and the search for a newer header, where 0 means that
 * none was found.
 */
#include "formats/mz/mz_shared.h"

#include "core/streams/memory_file.h"
#include "formats/common/parsing.h"
#include "formats/pe/pe_headers.h"
#include "support/formats/pe_samples.h"

#include <gtest/gtest.h>

namespace zq::test {
namespace {

TEST(mz_header, sizes_the_load_module_and_never_below_zero) {
    const auto size = [](std::uint16_t last_page_bytes, std::uint16_t pages, std::uint16_t paragraphs) {
        return zq_mz_shared{last_page_bytes, pages, paragraphs}.load_module_size();
    };
    // Three pages of 512 bytes with 0x90 used in the last make 0x490, less 4 header paragraphs of
    // 16 bytes. With 0 for the last page, it counts as full.
    EXPECT_EQ(size(0x90, 3, 4), 0x490 - 0x40);
    EXPECT_EQ(size(0, 3, 4), 0x600 - 0x40);
    EXPECT_EQ(size(0x10, 1, 4), 0);
    EXPECT_EQ(size(0x90, 0, 0), 0);
}

TEST(mz_header, wraps_the_entry_point_as_real_mode_does) {
    // 0xfff0 * 16 + 0x100 is 0x100000, which wraps to 0 in 20 bits and leaves the 0x20 bytes of
    // header. The outer parentheses keep the macro from splitting at the commas.
    EXPECT_EQ((zq_mz_shared{.header_paragraphs = 2, .initial_ip = 0x100, .initial_cs = 0xfff0}.entry_offset()), 0x20);
}

TEST(mz_header, points_at_a_new_header_only_when_the_relocations_leave_room_for_the_field) {
    const auto offset_in = [](const std::string& image) {
        return find_new_header_offset(*make<zq_memmap_file>(bytes_of(image)));
    };
    std::string image = dos_program();
    patch_dword(image, 0x3c, 0x1234);
    EXPECT_EQ(offset_in(image), 0);
    // Relocations now start at 0x40, right behind the field at 0x3c.
    patch_dword(image, 0x18, 0x40);
    EXPECT_EQ(offset_in(image), 0x1234);
    EXPECT_EQ(offset_in("ZM" + image.substr(2)), 0);
    EXPECT_EQ(offset_in("MZ"), 0);
}

TEST(mz_header, points_at_a_pe_header_also_when_the_relocations_leave_no_room_for_the_field) {
    const auto offset_in = [](const std::string& image, std::string_view signature) {
        return find_new_header_offset(*make<zq_memmap_file>(bytes_of(image)), signature);
    };
    std::string image = stubbed_pe_image("0xc3");
    EXPECT_EQ(offset_in(image, pe_signature), 0x40);
    EXPECT_EQ(offset_in(image, "NE"), 0);
    patch_dword(image, 0x3c, image.size());
    EXPECT_EQ(offset_in(image + std::string(pe_signature.substr(0, 3)), pe_signature), 0); // cut short by the end
    patch_dword(image, 0x3c, 0);
    // Offset 0 leads back to MZ, which is no PE signature.
    EXPECT_EQ(offset_in(image, pe_signature), 0);
    EXPECT_EQ(offset_in(dos_program(), pe_signature), 0);
}

} // namespace
} // namespace zq::test
