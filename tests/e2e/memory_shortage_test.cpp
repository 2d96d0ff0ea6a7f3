/*
 * Runs large edits, copies and pastes in the hex page, and one paste in the text page, with little
 * memory to spare, and checks that they stop with a message and leave usable content. A
 * memory_budget limits only the block it is declared in, so the checks and saves that follow have
 * memory again. What was done is worked out from the saved file and compared with what the box
 * says. In the tests that use the fixture's start, a second window carries an unsaved edit through
 * the shortage.
 */
#include "core/bytes.h"
#include "core/format.h"
#include "support/app/scenario.h"
#include "support/memory_budget.h"

#include <algorithm>
#include <filesystem>

namespace zq {
namespace {

constexpr std::size_t mib = bytes_per_mib;
constexpr std::size_t match_spacing = 0x1000;

// The other window holds an unsaved edit all through, which must outlive whatever runs short.
class short_of_memory : public testing::Test {
protected:
    void start(std::string_view content) {
        zq.dir.write("other", "0123456789");
        zq.dir.write("data", content);
        zq.start({"-b", "other", "data"});
        // The edit turns the first byte of the other file into z and is left unsaved; then edit
        // mode is turned on in the window under test, which stays in front.
        zq.press({key_alt_2, key_f4}).type("7a").press({key_alt_3, key_f4});
    }

    test::scenario& replace_all(std::string_view pattern, std::string_view replacement) {
        zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type(pattern);
        // The final a answers the question at the first match with all; the test of a single
        // replacement answers y instead.
        return zq.press({key_alt_r, key_tab}).type(replacement).press(key_enter).type("a");
    }

    void expect_other_edit_kept() {
        EXPECT_TRUE(zq.press(key_alt_2).shows("7a 31 32 33"));
        zq.press(key_f2);
        EXPECT_EQ(zq.dir.read("other"), "z123456789");
    }

    std::string saved() {
        zq.press(key_f2);
        return zq.dir.read("data");
    }

    std::string saved_after_box() {
        zq.press(key_enter);
        return saved();
    }

    // For an operation that the box says stopped part way: the saved file holds `done` bytes up to where it stopped
    // and `left` bytes after, and the box names that place as `where` formats it.
    void expect_stopped_part_way(char done, char left, std::size_t size, const char* where) {
        // The message must be read before saved_after_box closes it.
        const std::string message = zq.screen().text();
        const std::string result = saved_after_box();
        const std::size_t stopped = result.find_first_not_of(done);
        // Having no other byte means that the operation ran to its end, so the shortage never
        // came.
        ASSERT_NE(stopped, std::string::npos);
        EXPECT_GT(stopped, 0U);
        EXPECT_TRUE(result == std::string(stopped, done) + std::string(size - stopped, left));
        EXPECT_NE(message.find(fmt_string(where, stopped)), std::string::npos) << message;
    }

    test::scenario zq;
};

// Random bytes, which hold neither the pattern nor its replacements by chance, with the pattern at every 4 KiB.
std::string with_matches(std::size_t size, std::string_view pattern) {
    const byte_vector noise = test::random_bytes(size);
    std::string content(text_of(noise));
    // Without the pattern's first character the noise can hold no match, so the matches are
    // exactly those put in below.
    std::ranges::replace(content, pattern.front(), '.');
    for (std::size_t at = 0; at + pattern.size() <= size; at += match_spacing)
        content.replace(at, pattern.size(), pattern);
    return content;
}

// Models a replacement that stopped after count matches: with count 1, needle.needle and NEE give
// NEE.needle. The search goes on behind each match in the source text, so replacements are not
// searched, and a count of 0 returns the text as it was.
std::string replace_first(std::string_view text, std::string_view pattern, std::string_view replacement,
                          std::size_t count) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = 0; count > 0 && (at = text.find(pattern, from)) != std::string::npos; --count) {
        result.append(text.substr(from, at - from)).append(replacement);
        from = at + pattern.size();
    }
    return result.append(text.substr(from));
}

std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    // Steps over a whole word after each hit, so overlapping ones are not counted twice.
    for (std::size_t at = 0; (at = text.find(word, at)) != std::string::npos; at += word.size())
        ++count;
    return count;
}

TEST_F(short_of_memory, replace_all_stops_after_whole_replacements_and_the_edits_can_be_saved) {
    struct shortage {
        std::string_view replacement;
        std::size_t budget;
        bool some_fit; // otherwise not even the first
    };
    // The edits of the whole file would take some 10 MiB, and saving them 8 MiB more: a replacement that changes the
    // size moves all that follows, so it begins only where both would fit.
    constexpr std::size_t file_size = 8 * mib;
    // The replacements keep the size, add two bytes and take three away, since only the last two
    // move the bytes behind them.
    constexpr shortage rows[] = {
        {"thread", 4 * mib, true},    {"NEEDLES!", 20 * mib, true}, {"NEE", 20 * mib, true},
        {"NEEDLES!", 2 * mib, false}, {"NEE", 2 * mib, false},
    };
    const std::string content = with_matches(file_size, "needle");
    // 8 MiB / 4 KiB = 2048 matches.
    const std::size_t matches = file_size / match_spacing;
    for (const auto& [replacement, budget, some_fit] : rows) {
        SCOPED_TRACE(fmt_string("'%s' in %d MiB", replacement, budget / mib));
        start(content);
        {
            // The budget ends with this block, so the save further down is not short of memory.
            const test::memory_budget short_memory(budget);
            replace_all("needle", replacement);
        }
        EXPECT_TRUE(zq.box_says("stopped after "));
        EXPECT_TRUE(zq.box_says(" replacements: not enough memory for more edits"));
        // The box with the count does not have to follow, and is closed only if it is there.
        if (zq.press(key_enter).shows("replacement(s) made"))
            zq.press(key_enter);
        const std::string result = saved();
        // No replacement contains the pattern, so the matches that are gone are the ones replaced.
        // Comparing with the model then proves that they were the first ones, in order and each
        // one whole.
        const std::size_t replaced = matches - occurrences(result, "needle");
        EXPECT_TRUE(result == replace_first(content, "needle", replacement, replaced)) << replaced << " replaced";
        if (some_fit) {
            EXPECT_GT(replaced, 0U);
            EXPECT_LT(replaced, matches);
        } else {
            EXPECT_EQ(replaced, 0U);
        }
        expect_other_edit_kept();
        zq.quit();
    }
}

TEST_F(short_of_memory, a_replacement_that_would_move_more_than_fits_is_not_begun) {
    const std::string content = with_matches(8 * mib, "needle");
    start(content);
    {
        const test::memory_budget short_memory(2 * mib);
        zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type("needle");
        // Even one longer replacement moves nearly all of the 8 MiB behind it, which 2 MiB cannot
        // hold, so the file must stay as it was.
        zq.press({key_alt_r, key_tab}).type("NEEDLES!").press(key_enter).type("y");
    }
    EXPECT_TRUE(zq.box_says("stopped after 0 replacements: not enough memory for more edits"));
    EXPECT_TRUE(saved_after_box() == content);
    expect_other_edit_kept();
}

TEST_F(short_of_memory, a_block_operation_stops_with_what_it_has_set) {
    constexpr std::size_t file_size = 8 * mib;
    start(std::string(file_size, '.'));
    {
        const test::memory_budget short_memory(2 * mib);
        // The expression sets each byte to 21h, an exclamation mark, so the first dot in the
        // result shows where it stopped.
        zq.press({key_ctrl_b, key_alt_x}).type("0x21\n");
    }
    EXPECT_TRUE(zq.box_says("blockop_int(): not enough memory for more edits, stopped at pos "));
    expect_stopped_part_way('!', '.', file_size, "stopped at pos %08x");
    expect_other_edit_kept();
}

class copy_of_memory : public short_of_memory {
protected:
    static constexpr std::size_t sparse_size = 64 * mib;

    // Hides the start of the base class and calls it first. The sparse file takes its size from
    // resize_file, reads as zeros and needs hardly any disk space.
    void start(std::string_view content) {
        short_of_memory::start(content);
        std::filesystem::resize_file(zq.dir.write("sparse", ""), sparse_size);
    }
};

TEST_F(copy_of_memory, a_copy_from_a_file_says_its_size_and_stops_at_esc) {
    start("");
    // Waiting is turned off so that the progress box can be seen while the copy runs; settle waits
    // again after Esc.
    zq.without_waiting().menu('e', 'f').type("sparse\n");
    EXPECT_TRUE(zq.wait_for(fmt_string("copying %d bytes...", sparse_size)).shows("ESC to cancel"));
    zq.press(key_esc).settle().menu('e', 's');
    EXPECT_TRUE(zq.shows("), from file "));
    // The clipboard entry exists but does not have the full size of 67108864, so Esc kept a part.
    EXPECT_TRUE(zq.lacks(fmt_string("size %d(", sparse_size)));
}

TEST_F(copy_of_memory, a_copy_from_a_file_keeps_what_fits) {
    start("");
    {
        const test::memory_budget short_memory(8 * mib);
        zq.menu('e', 'f').type("sparse\n");
    }
    EXPECT_TRUE(zq.box_says(fmt_string("copying stopped after ")));
    EXPECT_TRUE(zq.box_says(fmt_string("of %d bytes: not enough memory for more", sparse_size)));
    zq.press(key_enter).menu('e', 's');
    EXPECT_TRUE(zq.shows("), from file "));
    EXPECT_TRUE(zq.lacks(fmt_string("size %d(", sparse_size)));
    expect_other_edit_kept();
}

TEST_F(copy_of_memory, a_paste_keeps_what_fits) {
    start(std::string(sparse_size, '.'));
    // The copy is made before the budget begins, so that only the paste runs short.
    zq.menu('e', 'f').type("sparse\n").press(key_alt_3);
    {
        const test::memory_budget short_memory(8 * mib);
        zq.press(key_alt_v);
    }
    EXPECT_TRUE(zq.box_says(fmt_string("of %d bytes: not enough memory for more", sparse_size)));
    // The pasted zeros cover as many bytes as the file has, so it keeps its size, with zeros up to
    // the stop and dots after it.
    expect_stopped_part_way('\0', '.', sparse_size, "pasting stopped after %d");
    expect_other_edit_kept();
}

TEST_F(copy_of_memory, a_paste_into_a_text_that_would_not_fit_is_not_begun) {
    zq.dir.write("text", "hello\n");
    std::filesystem::resize_file(zq.dir.write("sparse", ""), sparse_size);
    // Starts the program itself, as the text page is needed here and no second window. There a
    // paste is all or nothing: it reports 0 bytes, and the saved text is unchanged.
    zq.start({"-t", "text"}).menu('e', 'f').type("sparse\n");
    {
        const test::memory_budget short_memory(8 * mib);
        zq.press(key_alt_v);
    }
    EXPECT_TRUE(
        zq.box_says(fmt_string("pasting stopped after 0 of %d bytes: not enough memory for more", sparse_size)));
    EXPECT_TRUE(zq.press({key_enter, key_f2}).shows("hello"));
    EXPECT_EQ(zq.dir.read("text"), "hello\n");
}

} // namespace
} // namespace zq
