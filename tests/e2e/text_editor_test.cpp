/*
 * Drives the text editor as a user would: a test writes a file, opens it with "-t", sends keys and
 * menu choices, and then looks at the screen or at the file on disk. The scenario's calls can be
 * chained, and their order is the order of the input.
 */
#include "support/app/scenario.h"
#include "support/disk_faults.h"

namespace zq {
namespace {

class editing_a_text : public testing::Test {
protected:
    void open(const std::string& name, std::string_view content) {
        zq.dir.write(name, content);
        zq.start({"-t", name});
    }

    test::scenario zq;
};

TEST_F(editing_a_text, the_suffix_chooses_the_highlighting_and_the_menu_changes_it) {
    open("page.HTML", "<b>while</b> until\n");
    EXPECT_TRUE(zq.shows(" 1:1 (HTML) "));
    EXPECT_TRUE(zq.shows("until."));
    EXPECT_TRUE(zq.shows("<EOF>"));
    // In HTML "while" is a plain word and shares the colour of "until"; as C it is a keyword and
    // must differ.
    EXPECT_EQ(zq.cell_at("while").foreground, zq.cell_at("until").foreground);

    zq.menu('t', 'h').press({key_up, key_enter});
    EXPECT_TRUE(zq.shows("(C/C++)"));
    EXPECT_NE(zq.cell_at("while").foreground, zq.cell_at("until").foreground);

    zq.menu('t', 'h').press({key_up, key_enter});
    EXPECT_TRUE(zq.lacks("<EOF>"));
}

TEST_F(editing_a_text, a_search_selects_each_match_in_turn) {
    open("text", "one\r\ntwo ONE\r\n");
    EXPECT_TRUE(zq.press(key_ctrl_l).shows("no further matches"));
    EXPECT_TRUE(zq.press({key_enter, key_f7}).type("three\n").shows("not found"));

    zq.press({key_enter, key_f7}).type("one").press({key_alt_i, key_enter});
    EXPECT_TRUE(zq.press(key_shift_f7).shows(" 2:5 "));
    EXPECT_TRUE(zq.press(key_shift_f7).shows("no further matches"));
    zq.press({key_enter, key_alt_d, key_f2});
    // Only the selected match is deleted, and the line ends stay "\r\n".
    EXPECT_EQ(zq.dir.read("text"), "one\r\ntwo \r\n");
}

TEST_F(editing_a_text, a_failed_save_stops_the_quit) {
    open("text", "old");
    zq.type("new ");
    {
        // The fault lasts until the closing brace, so the second attempt to save and quit finds a
        // working disk.
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press({key_f10, 'y'}).box_says("No space left on device"));
        zq.press(key_enter);
    }
    ASSERT_TRUE(zq.running());
    EXPECT_TRUE(zq.shows("*1:5"));
    // The failed save must leave the old content whole, neither cut short nor half replaced.
    EXPECT_EQ(zq.dir.read("text"), "old");

    EXPECT_FALSE(zq.press({key_f10, 'y'}).running());
    EXPECT_EQ(zq.dir.read("text"), "new old");
}

TEST_F(editing_a_text, after_save_as_the_new_file_is_the_one_that_counts) {
    open("first", "a");
    zq.type("b").menu('f', 'a').type("second\n");
    EXPECT_TRUE(zq.shows(" 1:2 "));
    // Undoing past the save brings the change mark back and redoing clears it, so the mark follows
    // the saved state and not merely the last edit.
    EXPECT_TRUE(zq.press(key_alt_u).shows("*1:1"));
    EXPECT_TRUE(zq.press(key_alt_r).shows(" 1:2 "));

    zq.type("c").press(key_f2);
    EXPECT_EQ(zq.dir.read("first"), "a");
    EXPECT_EQ(zq.dir.read("second"), "bca");
}

TEST_F(editing_a_text, a_new_text_asks_for_its_name_once) {
    zq.start().menu('f', 'n').press(key_enter);
    // The first save asks for a name, which "new\n" answers. If the second one asked again, the
    // file would lack "two".
    zq.type("one\n").press(key_f2).type("new\n").type("two").press(key_f2);
    EXPECT_EQ(zq.dir.read("new"), "one\ntwo");
}

} // namespace
} // namespace zq
