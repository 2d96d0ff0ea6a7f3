/*
 * Checks a layer that adjusts four-byte windows of an underlying file as they are read and reverts
 * the adjustment as they are written. The fixture sets up relocations at 2 and 10 over sixteen
 * letters a, and the tests compare what the layer shows with what the raw file holds.
 */
#include "viewers/layers/reloc_file.h"

#include "core/streams/memory_file.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

// Each relocation adds its number to four bytes.
class adding_reloc_file : public zq_reloc_file<int> {
    static void add(int amount, reloc_window& window) {
        for (std::uint8_t& byte : std::span(window).first(4))
            byte += amount;
    }
    void patch_window(const int& amount, reloc_window& window) override { add(amount, window); }
    void unpatch_window(const int& amount, reloc_window& window) override { add(-amount, window); }
};

class reloc_file : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(file->add_reloc(10, 2));
        ASSERT_TRUE(file->add_reloc(2, 1));
        // A second relocation at an offset already taken is refused, and the amount 1 given first
        // stays in force.
        ASSERT_FALSE(file->add_reloc(2, 9));
    }

    owned<zq_mem_file> raw = make<zq_mem_file>(byte_vector(16, 'a'));
    owned<adding_reloc_file> file = make<adding_reloc_file>(*raw);
};

TEST_F(reloc_file, every_range_reads_as_its_part_of_the_relocated_file) {
    const std::string relocated = "aabbbbaaaaccccaa";
    for (std::size_t start = 0; start <= relocated.size(); ++start) {
        for (std::size_t length = 0; length <= relocated.size(); ++length)
            EXPECT_EQ(text_of(file->bytes_at(start, length)), relocated.substr(start, length)) << start;
    }
}

TEST_F(reloc_file, a_write_stores_raw_bytes_and_leaves_the_buffer_alone) {
    std::string data = "xxxx";
    EXPECT_EQ(file->write_at(4, mutable_bytes_of(data)), 4U);
    EXPECT_EQ(data, "xxxx");
    EXPECT_EQ(text_of(file->bytes_at(4, 4)), "xxxx");
    // Bytes 4 and 5 lie in the window from 2 to 5, so 'x' is stored there as 'w' and reads back as
    // 'x'; bytes 6 and 7 lie outside.
    EXPECT_EQ(text_of(raw->bytes_at(4, 4)), "wwxx");
}

TEST_F(reloc_file, can_be_switched_off) {
    EXPECT_TRUE(file->query({.command = file_command::get_relocation}));
    file_request off{.command = file_command::set_relocation, .flag = false};
    ASSERT_EQ(file->control_args(off), 0);
    EXPECT_FALSE(file->query({.command = file_command::get_relocation}));
    EXPECT_EQ(text_of(file->bytes_at(0, 6)), "aaaaaa");
}

} // namespace
} // namespace zq
