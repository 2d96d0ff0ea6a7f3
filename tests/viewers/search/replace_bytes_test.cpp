/*
 * Checks replacing bytes at given offsets and replacing all matches of a pattern, with
 * replacements shorter than, as long as and longer than what they replace. The tests keep a plain
 * string as a model, or build the expected text with a simple search, and compare it with the file
 * afterwards. Further tests press esc, refuse growth or let reads fail, and pin down which
 * replacements are then in place.
 */
#include "viewers/search/replace_bytes.h"

#include "core/exception.h"
#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/ui/running_ui.h"
#include "viewers/layers/modifier.h"
#include "viewers/search/byte_pattern.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

class replacing_bytes : public testing::Test, protected test::running_ui {
protected:
    // Replaces in the file and in the model, and expects them to stay alike.
    bool replace(const std::vector<file_offset>& offsets, file_offset old_size, std::string_view bytes) {
        const bool undisturbed = replace_bytes(*file, offsets, old_size, bytes_of(bytes));
        // The offsets ascend and refer to the file before any change, so the model is changed from
        // the last one back, which keeps the earlier offsets valid.
        for (auto offset = offsets.rbegin(); offset != offsets.rend(); ++offset)
            model.replace(*offset, old_size, bytes);
        // A plain comparison under EXPECT_TRUE keeps the whole contents out of a failure's
        // message. At least one offset must be given, as front() is taken.
        EXPECT_TRUE(text_of(file->bytes_at(0, max_file_size)) == model) << old_size << " bytes at " << offsets.front();
        return undisturbed;
    }

    // Declared first, since the model and the file are built from it.
    byte_vector content = test::random_bytes(200 * 1024);
    std::string model{text_of(content)};
    owned<zq_streamfile> file = make<zq_streamfile_modifier>(make<zq_mem_file>(content));
};

TEST_F(replacing_bytes, keeps_the_rest_of_the_file_whatever_the_sizes_and_the_place) {
    for (const std::string_view bytes : {"", "ab", "abcde", "abcdefghi"}) {
        constexpr file_offset old_size = 5;
        EXPECT_TRUE(replace({0}, old_size, bytes));
        // The tail is what lies behind the replaced bytes. The size is read anew each time,
        // because the replacement before may have changed it.
        for (const file_offset tail : {0, 1, 0xffff, 0x10000, 0x10001, 0x20000})
            EXPECT_TRUE(replace({model.size() - tail - old_size}, old_size, bytes));
        // The first two places touch and the last one ends with the file.
        EXPECT_TRUE(replace({0, old_size, 20, 0x20001, model.size() - old_size}, old_size, bytes));
    }
}

TEST_F(replacing_bytes, esc_finishes_the_move_under_way) {
    // The key only changes the result to false: both replacements are still made, here growing and
    // below shrinking the file.
    term.press(key_esc);
    EXPECT_FALSE(replace({10, 0x18000}, 2, "abcde"));
    term.press(key_esc);
    EXPECT_FALSE(replace({20, 0x18000}, 5, "ab"));
}

TEST_F(replacing_bytes, a_file_that_cannot_grow_is_left_as_it_was) {
    const auto fixed = make<zq_memmap_file>(content);
    EXPECT_THAT([&] { std::ignore = replace_bytes(*fixed, std::vector<file_offset>{0x10}, 1, bytes_of("ab")); },
                testing::ThrowsMessage<zq_exception>(testing::StrEq("cant replace, write error (ofs=00000010)")));
    EXPECT_TRUE(text_of(content) == model);
}

// Each match is searched for behind the one before, from `start`, and must begin before `end`.
std::string replaced_all(std::string_view text, std::string_view pattern, std::string_view bytes, std::size_t start,
                         std::size_t end, std::uint64_t& count) {
    std::string result(text.substr(0, start));
    std::size_t at = start;
    // The search runs over the text and never over the result, so a replacement that holds the
    // pattern is not replaced again. The count is added to, not reset.
    for (std::size_t found = 0; (found = text.find(pattern, at)) != std::string::npos && found < end; ++count) {
        result.append(text.substr(at, found - at)).append(bytes);
        at = found + pattern.size();
    }
    return result.append(text.substr(at));
}

constexpr std::size_t scan_block = 0x40000;

TEST_F(replacing_bytes, all_matches_as_a_search_finds_them_one_behind_the_other) {
    const std::string dense(2 * scan_block + 3, 'a');
    const std::string random_ab = [] {
        std::string text;
        for (const std::uint8_t byte : test::random_bytes(2 * scan_block + 77, 3))
            text += "ab"[byte % 2];
        return text;
    }();
    const std::string longer_than_a_block(text_of(test::random_bytes(scan_block + 1000, 5)));
    // Three matches, the first two touching: replaced by z, the text becomes zzxzy.
    const std::string long_ones = longer_than_a_block + longer_than_a_block + "x" + longer_than_a_block + "y";
    // The replacement begins with a whole copy of the pattern and fills two blocks.
    const std::string longer_still = long_ones.substr(0, 2 * scan_block);
    std::string sparse(text_of(test::random_bytes(3 * scan_block, 7)));
    // The gaps triple, modulo 100003, so needles stand at 3, 10, 19, 34 and at first ever further
    // apart.
    for (std::size_t at = 3, gap = 1; at + 6 < sparse.size(); at += 6 + gap, gap = gap * 3 % 100003)
        sparse.replace(at, 6, "needle");
    // The rows refer to the texts above without copying them. The end is exclusive: aaa from 5 is
    // replaced at 5, 8 and so on to 262142, while the match at 262145, which is scan_block + 1,
    // stays.
    const struct {
        const std::string& text;
        std::string_view pattern;
        std::string_view bytes;
        std::size_t start = 0;
        std::size_t end = std::string::npos;
    } cases[] = {
        {dense, "a", "b"},
        {dense, "aa", "b"},
        {dense, "a", "aa"}, // the replacement holds the pattern
        {dense, "a", ""},
        {dense, "aaa", "bbbbb", 5, scan_block + 1},
        {random_ab, "abab", "ba"}, // matches that touch, across the edges of the blocks
        {random_ab, "abba", "abbaabba"},
        {random_ab, "bb", "b", scan_block - 1, 2 * scan_block},
        {sparse, "needle", "thread"}, // near each other and far apart
        {sparse, "needle", "pin", 100, 2 * scan_block},
        {long_ones, longer_than_a_block, "z"},
        {long_ones, longer_than_a_block, longer_still},
    };
    for (const auto& row : cases) {
        const std::string_view pattern = row.pattern.size() > 10 ? row.pattern.substr(0, 10) : row.pattern;
        SCOPED_TRACE(testing::Message() << "'" << pattern << "' by " << row.bytes.size() << " bytes from "
                                        << row.start);
        std::uint64_t expected_count = 0;
        const std::string expected = replaced_all(row.text, row.pattern, row.bytes, row.start, row.end, expected_count);
        const auto edited =
            make<zq_streamfile_modifier>(make<zq_mem_file>(byte_vector(row.text.begin(), row.text.end())));
        std::uint64_t count = 0;
        byte_pattern searched(bytes_of(row.pattern), false);
        // npos stands for no end and is brought down to the largest file size.
        EXPECT_TRUE(replace_all_bytes(*edited, searched, row.start, std::min(row.end, max_file_size),
                                      bytes_of(row.bytes), count));
        EXPECT_EQ(count, expected_count);
        EXPECT_TRUE(text_of(edited->bytes_at(0, max_file_size)) == expected);
    }
}

TEST_F(replacing_bytes, esc_stops_a_replace_all_with_the_replacements_made_so_far) {
    const std::string dense(4 * scan_block, 'a');
    for (const std::string_view bytes : {"b", "bb", ""}) {
        const auto edited = make<zq_streamfile_modifier>(make<zq_mem_file>(byte_vector(dense.begin(), dense.end())));
        std::uint64_t count = 0;
        term.press(key_esc);
        byte_pattern pattern(bytes_of("a"), false);
        EXPECT_FALSE(replace_all_bytes(*edited, pattern, 0, max_file_size, bytes_of(bytes), count));
        ASSERT_GT(count, 0U);
        ASSERT_LT(count, dense.size());
        std::string expected;
        // The matches are adjacent single bytes, so count replacements take up exactly the first
        // count bytes and the rest is unchanged.
        for (std::uint64_t i = 0; i < count; ++i)
            expected += bytes;
        EXPECT_TRUE(text_of(edited->bytes_at(0, max_file_size)) == expected + dense.substr(count)) << bytes;
    }
}

// A file that can no longer be read from some offset on, as one that another program has cut short.
class cut_short_file : public zq_layer_streamfile {
public:
    void init(owned<zq_streamfile> file, file_offset readable) {
        zq_layer_streamfile::init(std::move(file));
        readable_ = readable;
    }
    std::size_t read_at(file_offset offset, mutable_byte_span buffer) override {
        // The read is cut at the limit; the subtraction is made only below it and can't wrap
        // around.
        return offset < readable_ ? wrapped().read_at(offset, buffer.first(std::min(buffer.size(), readable_ - offset)))
                                  : 0;
    }

private:
    file_offset readable_ = 0;
};

TEST_F(replacing_bytes, a_replace_all_that_can_read_no_further_keeps_what_it_has_read) {
    constexpr std::size_t readable = 2 * scan_block + 1000;
    for (const std::string_view bytes : {"thread", "longer thread", ""}) {
        std::string text(text_of(test::random_bytes(4 * scan_block)));
        // Needles are placed only in the first block, 53 of them from 0 to 260000, so all are read
        // before reading fails.
        for (std::size_t at = 0; at < scan_block; at += 5000)
            text.replace(at, 6, "needle");
        std::uint64_t expected_count = 0;
        const std::string expected =
            replaced_all(text.substr(0, readable), "needle", bytes, 0, readable, expected_count);
        const auto edited = make<zq_streamfile_modifier>(
            make<cut_short_file>(make<zq_mem_file>(byte_vector(text.begin(), text.end())), readable));
        std::uint64_t count = 0;
        byte_pattern pattern(bytes_of("needle"), false);
        EXPECT_THAT(
            [&] { std::ignore = replace_all_bytes(*edited, pattern, 0, max_file_size, bytes_of(bytes), count); },
            testing::ThrowsMessage<zq_exception>(testing::StartsWith("cant replace, write error")));
        // The count holds although the call ends in an exception.
        EXPECT_EQ(count, expected_count);
        // What would lie beyond the bytes that can be read can't be written there either.
        const std::size_t kept = std::min(expected.size(), readable);
        EXPECT_TRUE(text_of(edited->bytes_at(0, kept)) == expected.substr(0, kept)) << bytes;
    }
}

} // namespace
} // namespace zq
