/*
 * Checks searches of a file range for bytes, for expressions and, within one line, for regular
 * expressions. The fixture's file is a modifier over a memory file, so tests can write pending
 * edits, search through them and discard them. Its helpers build a request, run it with the whole
 * file as the producer's range and reduce the result to an offset, or to nothing when there is no
 * match. A search range takes in matches that begin before its end, even if they run on beyond it.
 */
#include "viewers/search/range_search.h"

#include "core/streams/memory_file.h"
#include "core/strings.h"
#include "support/ui/running_ui.h"
#include "viewers/layers/modifier.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>

namespace zq {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

class range_search : public testing::Test, protected test::running_ui {
protected:
    // The content becomes that of a file being edited.
    void open(std::string_view content) {
        const byte_span bytes = bytes_of(content);
        file = make<zq_streamfile_modifier>(make<zq_mem_file>(byte_vector(bytes.begin(), bytes.end())));
    }

    std::optional<file_offset> find(const zq_search_request& request, file_offset start, file_offset end) {
        const auto result = search_file_range(request, start, end, *file, 0, file->get_size());
        return result ? std::optional(result->offset) : std::nullopt;
    }

    std::optional<file_offset> find_bytes(std::string_view pattern, file_offset start = 0,
                                          file_offset end = no_search_end,
                                          letter_case letters = letter_case::sensitive) {
        return find(*make<zq_fxbin_search_request>(pattern, letters), start, end);
    }

    std::optional<file_offset> find_expression(std::string_view text, file_offset start = 0,
                                               file_offset end = no_search_end) {
        return find(*make<zq_expr_search_request>(text), start, end);
    }

    owned<zq_streamfile> file;
};

TEST_F(range_search, bytes_are_found_where_a_naive_search_finds_them_also_over_pending_edits) {
    // Letters, and other bytes that differ only in the bit that gives letters their case.
    constexpr std::string_view alphabet = "aAzZ@`[{\xc1\xe1";
    std::mt19937 random(1);
    const auto some_text = [&](std::size_t size) {
        std::string text(size, '\0');
        std::ranges::generate(text, [&] { return alphabet[random() % alphabet.size()]; });
        return text;
    };

    std::string model = some_text(20'000);
    open(model);
    for (int round = 0; round != 400; ++round) {
        const std::string pattern = some_text(1 + random() % 6);
        const std::size_t edited = random() % (model.size() - pattern.size());
        model.replace(edited, pattern.size(), pattern);
        ASSERT_EQ(file->write_all_at(edited, bytes_of(pattern)), 0);

        const std::size_t start = random() % model.size();
        const std::size_t end = start + random() % model.size();
        const bool any_case = round % 2 != 0;
        // The plain search knows no end, so a match at or behind it is dropped below; npos, the
        // largest value, falls out the same way.
        const std::size_t first =
            any_case ? to_lower(model).find(to_lower(pattern), start) : model.find(pattern, start);
        EXPECT_EQ(find_bytes(pattern, start, end, any_case ? letter_case::insensitive : letter_case::sensitive),
                  first < end ? std::optional<file_offset>(first) : std::nullopt);
    }
}

TEST_F(range_search, a_match_is_found_across_every_block_boundary_and_at_both_ends) {
    constexpr std::string_view pattern = "needle";
    constexpr file_offset size = 0xd0000;
    std::vector<file_offset> places = {0, size - pattern.size()};
    // Blocks double from 0x200 up to 0x40000, so the boundaries are 0x200, 0x600, 0xe00 and so on
    // to 0x7fe00, then 0xbfe00.
    for (file_offset boundary = 0x200, block = 0x200; boundary < size; boundary += block) {
        for (file_offset before = 0; before <= pattern.size(); ++before)
            places.push_back(boundary - before);
        block = std::min<file_offset>(block * 2, 0x40000);
    }

    open(std::string(size, '.'));
    for (const file_offset place : places) {
        ASSERT_EQ(file->write_all_at(place, bytes_of(pattern)), 0);
        EXPECT_EQ(find_bytes(pattern), place);
        EXPECT_EQ(find_bytes(pattern, place, place + 1), place);
        // The end is exclusive, so a range that stops at the match misses it. The minimum keeps
        // the start from falling below 0 at the first place.
        EXPECT_EQ(find_bytes(pattern, place - std::min<file_offset>(place, 9), place), std::nullopt);
        // Takes the pattern back out, or the next round would find this one too.
        ASSERT_EQ(file->control(file_command::discard), 0);
    }
}

TEST_F(range_search, in_data_that_nearly_matches_all_along_only_the_real_match_is_found) {
    // Each period holds a position at which all of the patterns below fit but their second last byte.
    std::string periodic;
    while (periodic.size() < 0xd0000)
        periodic += std::string(201, '0') + "c";
    // This is the sum of the blocks from 0x200 to 0x40000, a boundary of the test above.
    constexpr file_offset block_edge = 0x7fe00;
    const std::string short_pattern = std::string(60, '0') + "xc";
    const std::string long_pattern = std::string(200, '0') + "xc";

    struct search {
        std::string pattern;
        letter_case letters;
        bool found;
    };
    const search searches[] = {
        {short_pattern, letter_case::sensitive, true},
        {long_pattern, letter_case::sensitive, true},
        {std::string(60, '0') + "XC", letter_case::insensitive, true},
        {std::string(60, '0') + "XC", letter_case::sensitive, false},
        {std::string(200, '0') + "xC", letter_case::insensitive, true},
        {std::string(200, '0') + "yc", letter_case::insensitive, false},
    };
    for (const file_offset before_edge : {file_offset{3}, file_offset{150}}) {
        const file_offset place = block_edge - before_edge;
        open(periodic.substr(0, place) + long_pattern + periodic.substr(place));
        // The short pattern is the tail of the long one, 202 - 62 = 140 bytes in. With 150 before
        // the edge both cross it; with 3 only the long one does.
        const file_offset short_place = place + long_pattern.size() - short_pattern.size();
        for (const search& each : searches) {
            const file_offset expected = each.pattern.size() == short_pattern.size() ? short_place : place;
            EXPECT_EQ(find_bytes(each.pattern, 0, no_search_end, each.letters),
                      each.found ? std::optional(expected) : std::nullopt)
                << each.pattern << " " << before_edge;
            EXPECT_EQ(find_bytes(each.pattern, 0, expected, each.letters), std::nullopt);
        }
    }
    open(periodic);
    EXPECT_EQ(find_bytes(short_pattern), std::nullopt);
    EXPECT_EQ(find_bytes(long_pattern, 0, no_search_end, letter_case::insensitive), std::nullopt);
}

TEST_F(range_search, only_matches_that_begin_in_the_producers_range_count) {
    open("ab.ab.ab.a");
    const auto request = make<zq_fxbin_search_request>("ab");
    // Begin 1 and size 3 cover offsets 1 to 3: the match at 0 is out, the one at 3 counts although
    // its second byte lies behind the range.
    EXPECT_EQ(search_file_range(*request, 0, no_search_end, *file, 1, 3)->offset, 3U);
    EXPECT_EQ(search_file_range(*request, 4, no_search_end, *file, 1, 5), nullptr);
    EXPECT_EQ(search_file_range(*request, 7, no_search_end, *file, 0, no_search_end), nullptr);
}

TEST_F(range_search, esc_ends_a_search_without_a_result) {
    open(std::string(0x10000, '.') + "x");
    // The key waits before the search starts, and the x lies far enough behind for the key to be
    // noticed first. Each press ends one search.
    term.press(key_esc);
    EXPECT_EQ(find_bytes("x"), std::nullopt);
    term.press(key_esc);
    EXPECT_EQ(find_expression("readbyte(o) == ord('x')"), std::nullopt);
}

TEST_F(range_search, an_expression_stops_at_the_first_offset_where_it_is_not_zero) {
    open(std::string(1000, 'M') + "abcd");
    EXPECT_EQ(find_expression("readbyte(o) == 77"), 0U);
    // i counts from the start of the search, while o is the offset in the file: 2 + 3 = 5.
    EXPECT_EQ(find_expression("i == 3", 2), 5U);
    EXPECT_EQ(find_expression("readbyte(o) == ord('d')"), 1003U);
    EXPECT_EQ(find_expression("readstring(o, 2) eq 'bc'"), 1001U);
    // An entropy of 2 bits needs four different bytes, first found in Mabc at 999; below, three
    // bytes first differ in MMa at 998.
    EXPECT_EQ(find_expression("entropy2(readstring(o, 4)) == 2"), 999U);
    EXPECT_EQ(find_expression("entropy(readstring(o, 3))"), 998U);
    EXPECT_EQ(find_expression("o == 600", 0, 600), std::nullopt);
}

TEST_F(range_search, a_failing_expression_says_where_and_why) {
    // The expression is compared at 0 and 1 without success; at 2 only one of the two bytes is
    // left.
    open("abc");
    EXPECT_THAT([&] { find_expression("readstring(o, 2) eq 'x'"); },
                ThrowsMessage<zq_exception>(
                    StrEq("eval error at pos 15: readstring(): i/o error (requested 2, read 1 from ofs 00000002)")));
    for (const char* text : {"readstring(0, -1)", "readbyte(-1)", "read16le(0)", "1 +"})
        EXPECT_THROW(find_expression(text), zq_msg_exception) << text;
}

TEST(regex_request, matches_the_bytes_of_a_line) {
    // The original is gone after this statement, so the copy has to hold the expression on its
    // own.
    const auto request = make<zq_regex_search_request>("A.+ (b|c)", letter_case::insensitive)->copy();
    // The zero byte does not end the text, and the dot takes bytes that are no valid UTF-8: the
    // match is a, 0xff, 0xc3, space and C, five bytes from column 2.
    const auto match = static_cast<const zq_regex_search_request&>(*request).match(std::string("-\0a\xff\xc3 C-", 8));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->column, 2);
    EXPECT_EQ(match->length, 5);
    EXPECT_FALSE(make<zq_regex_search_request>("A", letter_case::sensitive)->match("a"));
    EXPECT_THAT([] { make<zq_regex_search_request>("(", letter_case::sensitive); },
                ThrowsMessage<zq_exception>(testing::StartsWith("error compiling regex: Unmatched")));
}

} // namespace
} // namespace zq
