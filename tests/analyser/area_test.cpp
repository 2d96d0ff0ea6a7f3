#include "analyser/area.h"

#include "analyser/sample_image.h"
#include "core/store/object_stream_bin.h"
#include "core/streams/memory_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace zq::test {
namespace {

TEST(area, holds_exactly_what_was_added_however_the_intervals_meet) {
    constexpr std::uint32_t range = 64;
    std::minstd_rand random;
    for (int round = 0; round < 200; ++round) {
        Area area;
        std::bitset<range + 1> wanted;
        for (int added = 0; added < 6; ++added) {
            const auto start = static_cast<std::uint32_t>(random() % range);
            const auto end = std::min(range, start + static_cast<std::uint32_t>(random() % 20));
            area.add(at(start), at(end));
            for (std::uint32_t i = start; i < end; ++i)
                wanted[i] = true;
        }
        for (std::uint32_t i = 0; i <= range; ++i)
            ASSERT_EQ(area.contains(at(i)), wanted[i]) << "round " << round << ", address " << i;
        ASSERT_EQ(area.intervals().size(), (wanted & ~(wanted << 1)).count()) << "touching intervals are one";
    }
}

TEST(area, finds_the_neighbours_of_a_gap) {
    Area area;
    EXPECT_EQ(area.find_next(), invalid_addr);
    EXPECT_EQ(area.find_prev(), invalid_addr);
    area.add(at(10), at(20));
    area.add(at(30), at(40));

    EXPECT_EQ(area.find_next(), at(10));
    EXPECT_EQ(area.find_next(at(19)), at(19));
    EXPECT_EQ(area.find_next(at(20)), at(30));
    EXPECT_EQ(area.find_next(at(40)), invalid_addr);
    EXPECT_EQ(area.find_prev(), at(40));
    EXPECT_EQ(area.find_prev(at(30)), at(30));
    EXPECT_EQ(area.find_prev(at(29)), at(20));
    EXPECT_EQ(area.find_prev(at(9)), invalid_addr);
    EXPECT_FALSE(area.contains(invalid_addr));
}

TEST(area, loads_a_stored_set_whose_intervals_overlap) {
    const auto file = make<zq_mem_file>(from_hex("00000002 41445210 00000005 41445210 0000001e"
                                                 "         41445210 0000000a 41445210 00000014"));
    Area area;
    ASSERT_EQ(area.load(*make<zq_object_stream_bin>(*file)), 0);
    EXPECT_EQ(area.find_node(at(25)), (address_interval{at(5), at(30)}));
}

} // namespace
} // namespace zq::test
