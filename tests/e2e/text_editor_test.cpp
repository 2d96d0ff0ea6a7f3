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
    EXPECT_EQ(zq.dir.read("text"), "one\r\ntwo \r\n");
}

TEST_F(editing_a_text, a_failed_save_stops_the_quit) {
    open("text", "old");
    zq.type("new ");
    {
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press({key_f10, 'y'}).box_says("No space left on device"));
        zq.press(key_enter);
    }
    ASSERT_TRUE(zq.running());
    EXPECT_TRUE(zq.shows("*1:5"));
    EXPECT_EQ(zq.dir.read("text"), "old");

    EXPECT_FALSE(zq.press({key_f10, 'y'}).running());
    EXPECT_EQ(zq.dir.read("text"), "new old");
}

TEST_F(editing_a_text, after_save_as_the_new_file_is_the_one_that_counts) {
    open("first", "a");
    zq.type("b").menu('f', 'a').type("second\n");
    EXPECT_TRUE(zq.shows(" 1:2 "));
    EXPECT_TRUE(zq.press(key_alt_u).shows("*1:1"));
    EXPECT_TRUE(zq.press(key_alt_r).shows(" 1:2 "));

    zq.type("c").press(key_f2);
    EXPECT_EQ(zq.dir.read("first"), "a");
    EXPECT_EQ(zq.dir.read("second"), "bca");
}

TEST_F(editing_a_text, a_new_text_asks_for_its_name_once) {
    zq.start().menu('f', 'n').press(key_enter);
    zq.type("one\n").press(key_f2).type("new\n").type("two").press(key_f2);
    EXPECT_EQ(zq.dir.read("new"), "one\ntwo");
}

TEST(command_output, shows_the_errors_before_the_output_and_takes_no_typing) {
    test::scenario zq;
    zq.start().press(key_alt_z).type("expr 40 + 2; expr 70 + 7 >&2\n").type("xyz\n");
    EXPECT_EQ(zq.screen().find("║42").value().y, zq.screen().find("║77").value().y + 1);
    EXPECT_TRUE(zq.shows(" disconnected "));
    EXPECT_TRUE(zq.lacks("xyz"));
}

TEST(command_output, keeps_the_start_of_too_much_and_says_what_is_left_out) {
    constexpr const char* note =
        "zq: the command was stopped after 16 MiB of output; all that it wrote after that is left out";
    test::scenario zq({200, 25});
    zq.start().press(key_alt_z).type("echo first >&2; yes | head -c 40000000\n");
    EXPECT_TRUE(zq.shows(std::string("║") + note));
    EXPECT_TRUE(zq.logged(note));
    EXPECT_TRUE(zq.shows("║y "));
    EXPECT_TRUE(zq.press(key_ctrl_pgup).shows("║first"));
}

TEST(command_output, shows_control_bytes_broken_utf8_and_a_huge_line_as_data) {
    test::scenario zq;
    zq.start().press(key_alt_z).type(
        "printf '\\033[2J\\001\\377\\342\\202\\r|\\n'; head -c 100000000 /dev/zero | tr '\\0' x\n");
    EXPECT_TRUE(zq.press(key_ctrl_pgup).shows("║←[2J☺ Γé♪|"));
    EXPECT_TRUE(zq.shows("║" + std::string(78, 'x') + "▒"));
    EXPECT_TRUE(zq.press(key_ctrl_pgdn).shows("║zq: the command was stopped after 16 MiB of output"));
}

} // namespace
} // namespace zq
