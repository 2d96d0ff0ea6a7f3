/*
 * Drives search and replace through the keys of their forms and checks the outcome on the screen
 * or in the saved file. The fixture opens one file, "data", in a binary window, and its helpers
 * fill in the forms and answer the questions. Large replacements are compared with an independent
 * result: that of sed, of a naive loop over a string, or of a count read from the screen. Searches
 * and edits in a test build on each other, since the cursor, the form and the unsaved bytes carry
 * over.
 */
#include "support/app/scenario.h"
#include "support/tools.h"

#include <algorithm>
#include <random>
#include <regex>
#include <span>

namespace zq {
namespace {

class searching : public testing::Test {
protected:
    test::scenario& open(std::string_view content) {
        zq.dir.write("data", content);
        return zq.start({"-b", "data"});
    }

    // Opens the search dialog and chooses the mode by its row in the list.
    test::scenario& search_in_mode(int row) {
        // The form comes up in the mode used last, so the keys go to the first row before they
        // step down; without that, row would count from wherever the last search left the list.
        return zq.press({key_f7, key_alt_m, key_up, key_pgup}).press(key_down, row).press(key_enter);
    }

    // Replaces in the first mode, that for bytes, and stops at the question for the first match;
    // the caller types the answers: y, n, a for all or c to cancel.
    test::scenario& replace(std::string_view pattern, std::string_view replacement) {
        zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type(pattern);
        return zq.press({key_alt_r, key_tab}).type(replacement).press(key_enter);
    }

    std::string saved() {
        zq.press(key_f2);
        return zq.dir.read("data");
    }

    // Each round replaces all of one pattern, answering All, and saves; the file then holds what sed makes of it.
    void expect_replace_all_as_sed(std::span<const std::pair<std::string_view, std::string_view>> rounds) {
        for (const auto& [pattern, replacement] : rounds) {
            // sed has to run before the replacement, as it reads the very file that saved()
            // overwrites. The pattern goes into its script unescaped, so it must hold neither a
            // slash nor a character special to a regex.
            const std::string expected = test::run_tool(
                {"sed", "s/" + std::string(pattern) + "/" + std::string(replacement) + "/g", zq.dir.path("data")});
            // The a answers All, and the newline closes the box that tells the number of
            // replacements.
            replace(pattern, replacement).type("a\n");
            EXPECT_EQ(saved(), expected) << "'" << pattern << "' replaced by '" << replacement << "'";
        }
    }

    // Rows of the mode list, used as the number of steps down from the first.
    static constexpr int bytes = 0, evaluated_string = 1, regex = 2, expression = 3;
    test::scenario zq;
};

TEST_F(searching, finds_bytes_on_the_exact_byte_up_to_the_end_of_the_file_and_continues) {
    // The first match lies at 21 = 15h and the second at 21 + 2 + 1000 = 1023 = 3ffh, so its last
    // byte, 400h, is also the last of the file.
    open(std::string(21, '.') + "Ab" + std::string(1000, '.') + "aB");
    EXPECT_TRUE(zq.press(key_ctrl_l).shows("you must 'search' first !"));
    zq.press(key_enter);
    search_in_mode(bytes).type("ab").press({key_alt_i, key_enter});
    EXPECT_TRUE(zq.shows("view 15h/21 selection 15h-16h"));
    EXPECT_TRUE(zq.press(key_shift_f7).shows("view 3ffh/1023 selection 3ffh-400h"));
    EXPECT_TRUE(zq.press(key_ctrl_l).shows("no further matches"));
    EXPECT_TRUE(zq.press({key_enter, key_backspace}).shows("view 15h/21"));

    // 61 42 is "aB", the spelling of the second match; the first is 41 62.
    zq.press({key_f7, key_alt_h}).type("6142\n");
    EXPECT_TRUE(zq.shows("view 3ffh/1023"));
}

TEST_F(searching, the_other_three_modes_find_their_matches) {
    // The x lies at 100 = 64h, and the exclamation mark, whose code is 33, at 100 + 3 + 100 = 203
    // = cbh.
    open(std::string(100, '.') + "x42" + std::string(100, '.') + "!");
    // The string is computed before the search: 6*7 gives 42, and joined to 'x' it is "x42".
    search_in_mode(evaluated_string).type("'x' . 6*7\n");
    EXPECT_TRUE(zq.shows("selection 64h-66h"));
    search_in_mode(expression).type("readbyte(o) == 33\n");
    EXPECT_TRUE(zq.shows("selection cbh-cbh"));
    // The search before left the cursor at cbh, behind "x42", so the start is set back to 0. The
    // capital X matches just because case is ignored.
    search_in_mode(regex).type("X[0-9]+").press({key_alt_i, key_alt_f}).type("0\n");
    EXPECT_TRUE(zq.shows("view 64h/100"));
    EXPECT_TRUE(zq.press(key_f7).shows("search regex")) << "the mode is remembered";
}

TEST_F(searching, from_and_to_limit_where_a_match_may_begin) {
    open("ab..ab..ab");
    // With the cursor at 0, $+1 skips the match there. The next begins at 4, and an end of 4 shuts
    // it out, as the end itself is not part of the range.
    search_in_mode(bytes).type("ab").press(key_alt_f).type("$+1").press(key_tab).type("4\n");
    EXPECT_TRUE(zq.shows("not found"));
    // An end of 5 admits the match at 4 though its second byte lies at 5: the limit holds for
    // where a match begins, not for where it stops. The one at 8 stays out of reach.
    zq.press({key_enter, key_f7}).type("ab").press(key_alt_f).type("$+1").press(key_tab).type("5\n");
    EXPECT_TRUE(zq.shows("selection 4h-5h"));
    EXPECT_TRUE(zq.press(key_ctrl_l).shows("no further matches"));
}

// A limit is the whole number typed, never its low 32 bits: no file reaches 100000000h.
TEST_F(searching, a_limit_beyond_32_bits_is_taken_whole) {
    open("ab..ab..ab");
    const struct {
        std::string_view from, to, outcome;
    } cases[] = {
        {"0", "100000000h", "selection 0h-1h"}, {"0", "-1", "selection 0h-1h"},
        {"100000004h", "", "not found"},        {"-1", "", "not found"},
        {"0ffffffffh+5", "", "not found"},
    };
    for (const auto& row : cases) {
        zq.press(key_home);
        search_in_mode(bytes).type("ab").press(key_alt_f).type(row.from).press(key_tab).type(row.to);
        EXPECT_TRUE(zq.press(key_enter).shows(row.outcome)) << row.from << " to " << row.to;
        // A failed search leaves a box that has to be closed before the next row's keys.
        if (row.outcome == "not found")
            zq.press(key_enter);
    }
}

TEST_F(searching, mistakes_in_a_form_are_explained) {
    open("abc");
    const struct {
        int mode;
        std::string_view typed;
        std::string_view message;
    } cases[] = {
        {bytes, "", "error: hex/ascii: string is empty"},
        {bytes, "a\t\t1+", "error: start-offset: invalid expression: '1+'"},
        {evaluated_string, "''", "error: eval str: string is empty"},
        {evaluated_string, "1/0", "error: eval error at pos 2: division by zero"},
        {regex, "(", "error: error compiling regex:"},
        {regex, "a\t\tx", "error: end-address: invalid expression: 'x'"},
        {expression, "x", "error: eval error at pos 0: unknown symbol: x"},
    };
    for (const auto& row : cases) {
        search_in_mode(row.mode);
        // A tab in the table stands for a press of the key. Two of them lead from the pattern to
        // the start in the form for bytes, but to the end in the one for a regex.
        for (const char c : row.typed)
            c == '\t' ? zq.press(key_tab) : zq.type({&c, 1});
        EXPECT_TRUE(zq.press(key_enter).box_says(row.message));
        zq.press(key_enter);
    }
}

TEST_F(searching, a_history_entry_restores_the_whole_form_after_a_restart) {
    open("AB..AB..AB");
    // Each setting shows in the result: without ignoring case "ab" matches nothing here, without
    // the start of 1 the match at 0 comes first, and without the end of 7 the one at 8 follows.
    search_in_mode(bytes).type("ab").press({key_alt_i, key_alt_f}).type("1").press(key_tab).type("7\n");
    zq.quit();

    zq.start({"-b", "data"}).press({key_f7, key_down});
    EXPECT_TRUE(zq.shows("ab (case-insensitive, start=1, end=7)"));
    // The first Enter takes the entry into the form, the second starts the search.
    EXPECT_TRUE(zq.press(key_enter).shows("[X] case insensitive"));
    EXPECT_TRUE(zq.press(key_enter).shows("selection 4h-5h"));
    EXPECT_TRUE(zq.press(key_ctrl_l).shows("no further matches"));
}

TEST_F(searching, replace_obeys_yes_no_all_and_cancel_and_returns_to_where_it_began) {
    open(".a.a.a.a.a").press(key_right);
    EXPECT_TRUE(replace("a", "X").shows("replace ?"));
    // From the cursor at 1 the matches lie at 1, 3, 5, 7 and 9. The answers replace the first,
    // skip the second, replace the third and cancel at the fourth.
    EXPECT_TRUE(zq.type("ynyc").shows("2 replacement(s) made"));
    EXPECT_TRUE(zq.press(key_enter).shows("edit 1h/1 "));
    EXPECT_EQ(saved(), ".X.a.X.a.a");

    // Skips the match at 3 and replaces those at 7 and 9. The letters inside each "(aa)" are not
    // matched again, or the count would exceed 2.
    EXPECT_TRUE(replace("a", "(aa)").type("na").shows("2 replacement(s) made"));
    EXPECT_TRUE(zq.press(key_enter).shows("edit 1h/1 "));
    EXPECT_EQ(saved(), ".X.a.X.(aa).(aa)");

    EXPECT_TRUE(replace("X", "").type("nn").lacks("replacement(s) made"));
}

TEST_F(searching, the_end_given_for_a_replace_moves_with_its_bytes) {
    open("aaaa");
    zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type("a").press(key_alt_t).type("3");
    // Each replacement adds a byte and moves the end from 3 to 4, 5 and 6. So the first three
    // letters are replaced, and the fourth, by then at 6, is not.
    zq.press({key_alt_r, key_tab}).type("bb\na\n");
    EXPECT_EQ(saved(), "bbbbbba");

    // Here the replacement is empty: the end shrinks from 3 to 0 while the next b moves up to
    // offset 0, which makes three removals again.
    zq.press(key_ctrl_e).type("b").press(key_alt_t).type("3\nyyy");
    EXPECT_TRUE(zq.shows("3 replacement(s) made"));
    zq.press(key_enter);
    EXPECT_EQ(saved(), "bbba");
}

TEST_F(searching, an_end_at_the_top_of_the_range_of_numbers_stays_there_as_replacements_grow) {
    open("a.a.a");
    // -1 is the highest offset there is. Moved on by the byte that a replacement adds, it would
    // wrap round to 0 and end the work after the first match.
    zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type("a").press(key_alt_t).type("-1");
    zq.press({key_alt_r, key_tab}).type("bb\nyyy");
    EXPECT_TRUE(zq.shows("3 replacement(s) made"));
    zq.press(key_enter);
    EXPECT_EQ(saved(), "bb.bb.bb");
}

TEST_F(searching, replace_all_lets_an_expression_see_the_replacements_before_it) {
    open("a.....");
    // Only the first dot follows an a at the outset. Replaced by "ba", it puts an a before the
    // next dot, and so on through all five. The start of 1 keeps o - 1 from falling below 0.
    zq.press({key_ctrl_e, key_alt_m, key_up, key_pgdn, key_enter}).type("readbyte(o - 1) == ord('a')");
    zq.press(key_alt_f).type("1").press({key_alt_r, key_tab}).type("ba\na\n");
    EXPECT_EQ(saved(), "abababababa");
}

TEST_F(searching, replace_all_agrees_with_a_naive_model) {
    std::mt19937 random(1);
    std::string model(3000, '\0');
    std::ranges::generate(model, [&] { return "abc"[random() % 3]; });
    model = "abca" + model + "abca";
    open(model);

    const std::pair<std::string_view, std::string_view> rounds[] = {
        {"abca", "cabcab"}, {"cab", "b"}, {"bb", "ab"}, {"ca", ""}};
    for (const auto& [pattern, replacement] : rounds) {
        replace(pattern, replacement).type("a\n");
        // Going on behind the replacement keeps it from being searched: "bbb" becomes "abb" when
        // "bb" is replaced by "ab", and the b that was put in does not pair up with the one after
        // it.
        for (std::size_t at = 0; (at = model.find(pattern, at)) != std::string::npos; at += replacement.size())
            model.replace(at, pattern.size(), replacement);
    }
    // Saved once after the last round, so the later rounds work on unsaved replacements of the
    // earlier ones.
    EXPECT_EQ(saved(), model);
}

TEST_F(searching, replace_all_saves_what_sed_makes_of_the_same_text) {
    // Matches that touch, others split across the blocks of the search and of the moves, and both ends of the file.
    constexpr std::string_view pieces[] = {"needle", "needleneedle", "nneedle", "needl", "eedle", "ne", "\n", " "};
    std::mt19937 random(1);
    std::string text = "needle";
    while (text.size() < 700 * 1024)
        text += pieces[random() % std::size(pieces)];
    open(text + "needle");

    // Each round replaces what the one before put in: by as many bytes, fewer, more, and none.
    const std::pair<std::string_view, std::string_view> rounds[] = {
        {"needle", "thread"}, {"thread", "pin"}, {"pin", "longer thread"}, {"longer thread", ""}};
    expect_replace_all_as_sed(rounds);
}

TEST_F(searching, replace_all_of_dense_matches_saves_what_sed_makes) {
    // Every byte a match, over several blocks of the replacing and with the last match left over: by as many bytes,
    // fewer, more (of which the replacement holds the match), none, and back.
    open(std::string(3 * 256 * 1024 + 1, 'a'));
    const std::pair<std::string_view, std::string_view> rounds[] = {
        {"a", "b"}, {"bb", "c"}, {"c", "cc"}, {"cc", ""}, {"b", "abab"}};
    expect_replace_all_as_sed(rounds);
}

TEST_F(searching, replace_all_ignores_case_when_asked) {
    open("aAbBAa" + std::string(300 * 1024, 'A'));
    zq.press({key_ctrl_e, key_alt_m, key_up, key_pgup, key_enter}).type("a").press({key_alt_i, key_alt_r, key_tab});
    zq.type("x\na\n");
    EXPECT_EQ(saved(), "xxbBxx" + std::string(300 * 1024, 'x'));
}

TEST_F(searching, esc_while_replacing_all_keeps_the_replacements_made_until_then) {
    // Over four million matches, so that the replacing is still under way when the key arrives.
    constexpr std::size_t size = 16 * 256 * 1024;
    open(std::string(size, 'a'));
    // Waiting for the message makes sure that the replacing has begun; a key sent earlier could
    // answer something else.
    replace("a", "bb").without_waiting().type("a").wait_for("ESC to cancel");
    zq.press(key_esc).settle();
    const std::string shown = zq.screen().text();
    std::smatch made;
    ASSERT_TRUE(std::regex_search(shown, made, std::regex("([0-9]+) replacement\\(s\\) made"))) << shown;
    const std::size_t count = std::stoul(made[1]);
    ASSERT_GT(count, 0U);
    // A count below the size shows that the key did interrupt the work, and one above 0 that
    // something had been replaced by then.
    ASSERT_LT(count, size);
    zq.press(key_enter);
    std::string expected;
    for (std::size_t i = 0; i < count; ++i)
        expected += "bb";
    // The first count letters are doubled and the rest are untouched. EXPECT_EQ would print
    // megabytes on a mismatch.
    EXPECT_TRUE(saved() == expected + std::string(size - count, 'a'));
}

TEST_F(searching, an_empty_file_has_no_match_and_a_replace_may_empty_a_file) {
    open("aa");
    replace("a", "").type("a\n");
    EXPECT_EQ(saved(), "");
    EXPECT_TRUE(search_in_mode(bytes).type("a\n").shows("not found"));
}

} // namespace
} // namespace zq
