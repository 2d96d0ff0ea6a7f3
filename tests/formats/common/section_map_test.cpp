/*
 * Checks how addresses, sections and file offsets are matched, first against a plain search over
 * random overlapping sections and then at the upper end of the address space. The generator has a
 * fixed seed, so a failure can be repeated.
 */
#include "formats/common/section_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace zq {
namespace {

TEST(section_map, the_first_of_overlapping_sections_holds) {
    constexpr std::uint32_t range = 200;
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round) {
        section_map map;
        for (int i = 0; i < 8; ++i)
            map.add({.start = AddressFlat32(random() % range), .size = random() % 60});
        for (std::uint32_t value = 0; value < 2 * range; ++value) {
            const auto first = std::ranges::find_if(map.sections(), [&](const image_section& section) {
                // One unsigned comparison covers both ends: an address below the start wraps to a
                // huge number and fails. A section of size 0 holds nothing.
                return value - section.start.value() < section.size;
            });
            ASSERT_EQ(map.section_at(AddressFlat32(value)), first == map.sections().end() ? nullptr : &*first);
        }
    }
}

TEST(section_map, a_section_neither_wraps_nor_claims_more_file_data_than_its_size) {
    section_map map;
    // Only 16 addresses remain above this start, so the last one maps to 0x400 + 0xf = 0x40f, and
    // offset 0x410 belongs to no address.
    map.add({.start = AddressFlat64(~std::uint64_t{0xf}), .size = 0x100, .offset = 0x400, .file_size = 0x200});
    map.add({.start = AddressX86_1616(1, 0xfff0), .size = 0x100});

    EXPECT_EQ(map.offset_of(AddressFlat64(~std::uint64_t{})), 0x40fU);
    EXPECT_EQ(map.address_at(0x410), invalid_addr);
    EXPECT_EQ(map.section_at(AddressFlat64(0)), nullptr);
    // The offset 0xfff0 leaves 16 bytes in segment 1, and the rest must not spill into segment 2.
    EXPECT_EQ(map.section_at(AddressX86_1616(2, 0)), nullptr);
}

} // namespace
} // namespace zq
