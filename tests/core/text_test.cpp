/*
 * Pins down the small helpers for numbers, escapes, strings, statistics and byte order with
 * literal inputs, above all where input is broken, empty or at the edge of a range.
 */
#include "core/byte_order.h"
#include "core/escape.h"
#include "core/numbers.h"
#include "core/statistics.h"
#include "core/strings.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace zq {
namespace {

// A suffix counts only if it isn't a digit of the default base: "10b" is 2 in base 10, but 10bh =
// 267 in base 16. A refused token, such as "09" with its octal prefix, leaves the cursor where it
// was.
TEST(numbers, tokens_take_their_base_from_prefix_suffix_or_default) {
    const struct {
        std::string_view text;
        unsigned base;
        std::optional<qword> value;
        std::string_view rest;
    } cases[] = {
        {"10h", 10, 16, ""},  {"10d+1", 10, 10, "+1"}, {"10b]", 10, 2, "]"},   {"10o", 10, 8, ""},
        {"10b", 16, 267, ""}, {"010", 10, 8, ""},      {"0x1F ", 10, 31, " "}, {"ffffffffffffffff", 16, ~qword{}, ""},
        {"09", 10, {}, "09"}, {"12z", 10, {}, "12z"},  {"", 10, {}, ""},       {"h", 10, {}, "h"},
    };
    for (const auto& test : cases) {
        std::string_view cursor = test.text;
        EXPECT_EQ(parse_number_token(cursor, test.base), test.value) << test.text;
        EXPECT_EQ(cursor, test.rest) << test.text;
    }
}

TEST(numbers, shifts_and_divisions_are_defined_for_every_operand) {
    EXPECT_EQ(qword_shl(1, 64), 0U);
    // Only the low 8 bits of the count matter: 300 - 256 = 44, while 64 stays 64 and shifts
    // everything out.
    EXPECT_EQ(qword_shl(1, 300), qword{1} << 44);
    EXPECT_EQ(qword_shr(~qword{}, 63), 1U);
    EXPECT_EQ(qword_div(7, 0), 0U);
}

TEST(escape, every_byte_survives_and_broken_escapes_are_dropped) {
    EXPECT_EQ(escape_c_string("a\n\"\xe9", "\""), R"(a\n\"\xe9)");
    EXPECT_EQ(escape_c_string("\xe9", {}, high_bytes::keep), "\xe9");

    std::string all(byte_value_count, '\0');
    std::iota(all.begin(), all.end(), '\0');
    EXPECT_EQ(unescape_c_string(escape_c_string(all, "\"")), all);
    // An unknown escape goes with its letter, but "\x" with a single digit loses only the "\x", so
    // the 4 stays.
    EXPECT_EQ(unescape_c_string(R"(a\qb\x4)"), "ab4");
    EXPECT_EQ(unescape_c_string("a\\"), "a");
}

TEST(strings, compare_as_signed_bytes_with_prefixes_first) {
    EXPECT_EQ(compare_strings_n("abc", "abd", 2), 0);
    // As a signed byte, e9h is -23 and sorts before 'a'.
    EXPECT_LT(compare_strings_n("\xe9", "a", 1), 0);
    EXPECT_LT(compare_strings_nocase("abc", "ABD"), 0);
    EXPECT_GT(compare_strings_nocase("ABC", "ab"), 0);
    EXPECT_EQ(common_prefix_len_nocase("Main_a", "mAIN_b"), 5U);
    // The explicit length puts the zero inside the view; conversion stops there, and 'B' is
    // dropped.
    EXPECT_EQ(wide_to_narrow(std::u16string_view(u"A\u263a\0B", 4)), "A\x94");
}

TEST(statistics, tell_uniform_from_varied_bytes) {
    EXPECT_DOUBLE_EQ(byte_entropy({}), 0);
    EXPECT_DOUBLE_EQ(byte_entropy(bytes_of("abcdabcd")), 2);
    EXPECT_EQ(randomness_estimate(bytes_of("aaa")), 0);
    // Integer division: 600 / 9 gives 66.
    EXPECT_EQ(randomness_estimate(test::from_hex("00 01 03 07")), (9 * 100 - 300) / 9);
}

TEST(byte_order, records_convert_their_integers_only) {
    byte_vector record = test::from_hex("12345678 abcd fffe");
    constexpr std::uint8_t layout[] = {integer_field | 4, 2, integer_field | 2};
    convert_struct_to_host(record, layout, byte_order::big_endian);

    // The fields fall at offsets 0, 4 and 6 without padding, so the 8 record bytes can be copied
    // straight in.
    struct {
        std::uint32_t first;
        std::uint8_t raw[2];
        std::uint16_t last;
    } host{};
    std::memcpy(&host, record.data(), sizeof host);
    EXPECT_EQ(host.first, 0x12345678U);
    EXPECT_EQ(host.raw[0], 0xab);
    EXPECT_EQ(host.last, 0xfffe);
}

} // namespace
} // namespace zq
