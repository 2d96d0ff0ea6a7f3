/*
 * Checks the arithmetic, ordering, formatting and conversion of addresses, mostly through tables
 * of cases. Flat and segmented kinds run through the same loops, so a table line is enough to add
 * a case. An invalid address stands for a refused move in the first table and is an input of its
 * own in others.
 */
#include "analyser/address.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(address, never_moves_out_of_its_range_or_segment) {
    const struct {
        Address from;
        std::int64_t delta;
        Address to;
    } cases[] = {
        {AddressFlat32(0xfffffffe), 1, AddressFlat32(0xffffffff)},
        {AddressFlat32(0xffffffff), 1, invalid_addr},
        {AddressFlat32(0), -1, invalid_addr},
        {AddressFlat64(0xffffffff), 1, AddressFlat64(0x100000000)},
        {AddressFlat64(~0ULL), 1, invalid_addr},
        {AddressFlat64(0), -1, invalid_addr},
        {AddressX86_1616(0x1000, 0xffff), 1, invalid_addr},
        {AddressX86_1616(0x1000, 0), -1, invalid_addr},
        {AddressX86_1616(0x1000, 5), -5, AddressX86_1616(0x1000, 0)},
        {AddressX86_1632(0x1000, 0xfffffff0), 0x10, invalid_addr},
        {invalid_addr, 0, invalid_addr},
    };
    // Where `to` is invalid, add() has to answer false and leave the address as it was, and
    // difference() has to give nothing. The last case shows that even a delta of 0 is refused on
    // an invalid address.
    for (const auto& [from, delta, to] : cases) {
        SCOPED_TRACE(from.format_text());
        Address moved = from;
        EXPECT_EQ(moved.add(delta), to.is_valid());
        EXPECT_EQ(moved, to.is_valid() ? to : from);
        EXPECT_EQ(to.difference(from), to.is_valid() ? std::optional(delta) : std::nullopt);
    }
}

TEST(address, has_an_order_but_no_distance_across_segments_and_kinds) {
    // The segment decides first: as real mode addresses, 1:ffff would be 0x1000f and lie above 2:0
    // at 0x20.
    EXPECT_LT(AddressX86_1616(1, 0xffff), AddressX86_1616(2, 0));
    EXPECT_EQ(AddressX86_1616(2, 0).difference(AddressX86_1616(1, 0xffff)), std::nullopt);
    // The same number in two kinds makes two different addresses.
    EXPECT_NE(AddressFlat32(1), AddressX86Flat32(1));
    EXPECT_EQ(AddressFlat32(1).difference(AddressX86Flat32(1)), std::nullopt);
}

TEST(address, is_written_as_the_format_word_says) {
    const struct {
        Address address;
        int format;
        std::string_view text;
    } cases[] = {
        {AddressFlat32(0x4010ab), 0, "4010ab"},
        {AddressFlat32(0x4010ab), 1, "  4010ab"},
        {AddressFlat32(0x4010ab), 6, "004010AB"},
        {AddressFlat32(0x4010ab), 3, ""},
        {AddressFlat64(0xab), 6, "00000000000000ab"},
        {AddressX86_1632(8, 0x401000), 0, "8:401000"},
        {AddressX86_1632(8, 0x401000), 1, "   8:00401000"},
        {AddressX86_1632(8, 0x401000), 0x0a, "0x0008:0x00401000"},
        {AddressX86_1632(8, 0x401000), 0x12, "0008h:00401000h"},
        {AddressX86_1616(0x1234, 5), 0, "1234:0005"},
        {invalid_addr, 3, "*INVALID"},
    };
    // The result depends on the kind as well as on the word: 6 gives upper case for the 32 bit
    // flat address and lower case for the 64 bit one, and 3 gives an empty text except for the
    // invalid address.
    for (const auto& [address, format, text] : cases)
        EXPECT_EQ(address.format_text(static_cast<AddressFormat>(format)), text);
}

TEST(address, comes_back_from_a_disassembler_as_it_went) {
    // The kind is passed back separately from the converted address.
    for (const Address address :
         {AddressFlat32(5), AddressFlat64(0x1122334455667788), AddressX86_1616(7, 9), AddressX86_1632(8, 0x401000)})
        EXPECT_EQ(Address::from_cpu_address(address.kind(), address.to_cpu_address()), address);
}

} // namespace
} // namespace zq
