#include "analyser/image_address.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

using A = image_address;

TEST(image_address, never_moves_out_of_its_range_or_segment) {
    const struct {
        A from;
        std::int64_t delta;
        A to;
    } cases[] = {
        {A::flat32(0xfffffffe), 1, A::flat32(0xffffffff)},
        {A::flat32(0xffffffff), 1, invalid_addr},
        {A::flat32(0), -1, invalid_addr},
        {A::flat64(0xffffffff), 1, A::flat64(0x100000000)},
        {A::flat64(~0ULL), 1, invalid_addr},
        {A::flat64(0), -1, invalid_addr},
        {A::x86_1616(0x1000, 0xffff), 1, invalid_addr},
        {A::x86_1616(0x1000, 0), -1, invalid_addr},
        {A::x86_1616(0x1000, 5), -5, A::x86_1616(0x1000, 0)},
        {A::x86_1632(0x1000, 0xfffffff0), 0x10, invalid_addr},
        {invalid_addr, 0, invalid_addr},
    };
    for (const auto& [from, delta, to] : cases) {
        SCOPED_TRACE(from.format_text());
        A moved = from;
        EXPECT_EQ(moved.add(delta), to.is_valid());
        EXPECT_EQ(moved, to.is_valid() ? to : from);
        EXPECT_EQ(to.difference(from), to.is_valid() ? std::optional(delta) : std::nullopt);
    }
}

TEST(image_address, has_an_order_but_no_distance_across_segments_and_kinds) {
    EXPECT_LT(A::x86_1616(1, 0xffff), A::x86_1616(2, 0));
    EXPECT_EQ(A::x86_1616(2, 0).difference(A::x86_1616(1, 0xffff)), std::nullopt);
    EXPECT_NE(A::flat32(1), A::x86_flat32(1));
    EXPECT_EQ(A::flat32(1).difference(A::x86_flat32(1)), std::nullopt);
}

TEST(image_address, is_written_as_the_format_word_says) {
    const struct {
        A address;
        int format;
        std::string_view text;
    } cases[] = {
        {A::flat32(0x4010ab), 0, "4010ab"},
        {A::flat32(0x4010ab), 1, "  4010ab"},
        {A::flat32(0x4010ab), 6, "004010AB"},
        {A::flat32(0x4010ab), 3, ""},
        {A::flat64(0xab), 6, "00000000000000ab"},
        {A::x86_1632(8, 0x401000), 0, "8:401000"},
        {A::x86_1632(8, 0x401000), 1, "   8:00401000"},
        {A::x86_1632(8, 0x401000), 0x0a, "0x0008:0x00401000"},
        {A::x86_1632(8, 0x401000), 0x12, "0008h:00401000h"},
        {A::x86_1616(0x1234, 5), 0, "1234:0005"},
        {invalid_addr, 3, "*INVALID"},
    };
    for (const auto& [address, format, text] : cases)
        EXPECT_EQ(address.format_text(static_cast<AddressFormat>(format)), text);
}

TEST(image_address, comes_back_from_a_disassembler_as_it_went) {
    for (const A address : {A::flat32(5), A::flat64(0x1122334455667788), A::x86_1616(7, 9), A::x86_1632(8, 0x401000)})
        EXPECT_EQ(A::from_cpu_address(address.kind(), address.to_cpu_address()), address);
}

} // namespace
} // namespace zq
