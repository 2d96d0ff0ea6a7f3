/*
 * Drives the hex page through keystrokes and checks the screen, the message boxes and the bytes on
 * disk. The fixture keeps one scenario: its helpers write a file called data, start the program on
 * it and return the scenario, so that calls chain and each one acts on the state the last one
 * left. Edits live in the program until a save, which is why many tests read the file before and
 * after F2. The last test runs the program in tmux instead, because it changes a resource limit of
 * the running process.
 */
#include "support/app/scenario.h"
#include "support/disk_faults.h"
#include "support/tmux.h"
#include "ui/clipboard.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace zq {
namespace {

// 40 bytes, so the last one is at 27h and the third row of sixteen is only half full; the
// selection and line length tests count on both.
constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
constexpr std::uint64_t three_gib = 0xc0000000;

class hex_view : public testing::Test {
protected:
    test::scenario& open(std::string_view content) {
        zq.dir.write("data", content);
        return zq.start({"data"});
    }
    test::scenario& go_to(const std::string& address) { return zq.press(key_f5).type(address + "\n"); }
    test::scenario& resize_to(const std::string& size) { return zq.press(key_f8).type(size + "\ny"); }
    // Judges by colour alone: a byte that differs from the saved content is drawn in light red.
    bool is_marked_modified(std::string_view text) const {
        constexpr int light_red = 12;
        return zq.cell_at(text).foreground == light_red;
    }

    test::scenario zq;
};

TEST_F(hex_view, edits_stay_pending_until_they_are_saved) {
    // Outside edit mode digits change nothing, so the first row still begins with 61 62.
    open(letters).type("41");
    EXPECT_TRUE(zq.shows("00000000 61 62 63 64 65 66 67 68-69 6a 6b 6c 6d 6e 6f 70 |abcdefghijklmnop|"));

    // Two hex digits make one byte, so 3132 fills offsets 0 and 1; after Tab the keys are taken as
    // characters, and X and Y go to offsets 2 and 3.
    zq.press(key_f4).type("3132").press(key_tab).type("XY");
    EXPECT_TRUE(zq.shows("31 32 58 59 65"));
    EXPECT_TRUE(zq.shows(" edit 4h/4 "));
    EXPECT_TRUE(is_marked_modified("32 58"));
    EXPECT_FALSE(is_marked_modified("66 67"));

    // Left goes from offset 4 back to 3, where Backspace gives the byte its saved value d again;
    // the X before it stays.
    zq.press({key_left, key_backspace});
    EXPECT_TRUE(zq.shows("|12Xdefg"));
    EXPECT_EQ(zq.dir.read("data"), letters);

    zq.press(key_f2);
    EXPECT_EQ(zq.dir.read("data"), "12X" + std::string(letters.substr(3)));
    EXPECT_FALSE(is_marked_modified("32 58"));
}

TEST_F(hex_view, leaving_edit_mode_asks_with_f4_and_discards_with_esc) {
    // Typing 30 moved the cursor to offset 1 and Esc leaves it there. That is why the next edit
    // gives a1c and the third one, at offset 2, gives ab2.
    open("abc").press(key_f4).type("30").press(key_esc);
    EXPECT_TRUE(zq.shows("|abc "));
    EXPECT_TRUE(zq.screen().cursor().hidden);

    zq.press(key_f4).type("31").press(key_f4);
    EXPECT_TRUE(zq.box_says("has been modified, apply changes ?"));
    EXPECT_TRUE(zq.press(key_esc).shows("|a1c ")) << "leaving the question unanswered keeps the edits";
    zq.press(key_f4).type("n");
    EXPECT_TRUE(zq.shows("|abc "));

    zq.press(key_f4).type("32").press(key_f4).type("y");
    EXPECT_TRUE(zq.shows(" view 2h/2 "));
    EXPECT_EQ(zq.dir.read("data"), "ab2");
}

TEST_F(hex_view, a_failed_save_is_shown_once_and_keeps_edit_mode_and_the_edits) {
    open("abc").press(key_f4).type("30");
    // The empty answer stands for a save with F2, and y for leaving edit mode with F4 and agreeing
    // to save.
    for (const std::string_view answer : {"", "y"}) {
        // The fault lasts for one round of the loop, so the F2 after the loop meets a working disk
        // and can write the edit that was kept.
        const test::disk_fault fault(0);
        zq.press(answer.empty() ? key_f2 : key_f4).type(answer);
        EXPECT_TRUE(zq.box_says("No space left on device"));
        zq.press(key_enter);
        EXPECT_TRUE(zq.lacks("error"));
        EXPECT_TRUE(zq.shows(" edit 1h/1 "));
        EXPECT_EQ(zq.dir.read("data"), "abc");
    }
    zq.press(key_f2);
    EXPECT_EQ(zq.dir.read("data"), "0bc");
}

TEST_F(hex_view, a_block_device_says_why_it_is_not_edited) {
    constexpr unsigned loop_major = 7;
    // The node is made in the current directory and looked up in the scenario's, so the two must
    // be the same. Without the right to make device nodes the test ends here.
    ASSERT_EQ(mknod("device", S_IFBLK | S_IRUSR, makedev(loop_major, 0)), 0) << std::strerror(errno);
    zq.start({"device"});
    EXPECT_TRUE(zq.press(key_f4).box_says("can't open file " + zq.dir.path("device") +
                                          " in write mode ! (it is a block device, which zq only reads)"));
}

TEST_F(hex_view, the_selection_follows_the_cursor_both_ways) {
    // Down puts the cursor on 10h, and three steps left select dh to fh. The end where the
    // selection began stays fixed, so four steps right shrink it to nothing and then take in 10h
    // on the other side.
    open(letters).press(key_down).press(key_shift_left, 3);
    EXPECT_TRUE(zq.shows(" view dh/13 selection dh-fh (3 bytes)"));
    zq.press(key_shift_right, 4);
    EXPECT_TRUE(zq.shows("selection 10h-10h (1 byte)"));
    // Alt-S makes plain movement keys extend the selection until it is pressed again. At the last
    // byte, 27h, Right has nowhere to go but takes that byte in: 28h - 10h = 24 bytes. After Left
    // the selection ends before the cursor on 26h, and the final Up no longer changes it.
    zq.press({key_alt_s, key_down, key_end}).press(key_right, 2);
    EXPECT_TRUE(zq.shows("selection 10h-27h (24 bytes)"));
    zq.press({key_left, key_alt_s, key_up});
    EXPECT_TRUE(zq.shows("selection 10h-25h"));
}

TEST_F(hex_view, paste_overwrites_up_to_the_end_of_the_file) {
    open("abcdefgh").press(key_shift_right, 3).press(key_ctrl_ins);
    EXPECT_EQ(clipboard_paste_data(), "abc");
    // The paste begins at offset 6 of 8, so only a and b of the three copied bytes fit; the file
    // does not grow. Pasting also turns edit mode on and selects what was written.
    zq.press({key_end, key_left, key_shift_ins});
    EXPECT_TRUE(zq.shows("|abcdefab "));
    EXPECT_TRUE(zq.shows(" edit 6h/6 selection 6h-7h"));
}

TEST_F(hex_view, paging_stops_at_both_ends) {
    open(std::string(0x400, '.')).press(key_ctrl_pgdn);
    EXPECT_TRUE(zq.shows(" view 3f0h/"));
    const std::string last_page = zq.screen().row(2);
    zq.press({key_down, key_pgdn});
    EXPECT_EQ(zq.screen().row(2), last_page);
    zq.press(key_pgup, 5);
    EXPECT_TRUE(zq.shows(" view 0h/0 "));
    zq.press(key_pgdn, 5);
    EXPECT_EQ(zq.screen().row(2), last_page);
}

TEST_F(hex_view, goto_takes_expressions_and_backspace_returns) {
    open(std::string(0x1000, '.'));
    go_to("0x800");
    // The dollar sign is the current position: 800h + 21h = 821h, which is 2081.
    go_to("$+0x21");
    EXPECT_TRUE(zq.shows(" view 821h/2081 "));

    go_to("0x1000");
    EXPECT_TRUE(zq.box_says("invalid address: '0x1000'"));
    // Closing the box leaves the rejected text in the input, so the plus is added to it. Neither
    // failed address enters the history, and Backspace therefore goes to 800h first and then to
    // 0h.
    zq.press(key_enter).type("+\n");
    EXPECT_TRUE(zq.box_says("in '0x1000+'"));
    zq.press({key_enter, key_esc, key_backspace});
    EXPECT_TRUE(zq.shows(" view 800h/"));
    zq.press(key_backspace);
    EXPECT_TRUE(zq.shows(" view 0h/0 "));
}

TEST_F(hex_view, the_line_length_changes_with_the_cursor_on_the_same_byte) {
    open(letters).press(key_right, 12).press(key_ctrl_o).type("33\n");
    EXPECT_TRUE(zq.box_says("Line length must be > 0 and <= 32!"));
    // With five bytes a row, offset 12 is in the row that starts at 10, or ah.
    zq.press({key_enter, key_ctrl_o}).type("5\n");
    EXPECT_TRUE(zq.shows("0000000a 6b 6c 6d 6e 6f |klmno|"));
    EXPECT_TRUE(zq.shows(" view ch/12 "));

    // The history holds a byte offset rather than a row and column, so it still leads to ch after
    // the row length has changed to 8.
    go_to("0").press(key_ctrl_o).type("8\n").press(key_backspace);
    EXPECT_TRUE(zq.shows(" view ch/12 "));
}

TEST_F(hex_view, entropy_needs_sixty_four_bytes) {
    // 'x', then 0 to 63. From offset 1: 64 values, one difference (1) and one difference of those (0), so
    // (66 * 100 - 300) / (3 * 64 - 3) = 33. From offset 0, 'x' (120) takes the place of 63 and adds a difference (120)
    // and a difference of differences (119): (68 * 100 - 300) / 189 = 34.
    std::string counting = "x";
    for (char value = 0; value < 64; ++value)
        counting += value;
    open(counting).press(key_ctrl_t);
    EXPECT_TRUE(zq.box_says("64-byte entropy at offset 00000000: 34 %"));
    zq.press({key_enter, key_right, key_ctrl_t});
    EXPECT_TRUE(zq.box_says("64-byte entropy at offset 00000001: 33 %"));
    // From offset 2 only 63 of the 65 bytes are left, one too few, and no box opens.
    zq.press({key_enter, key_right, key_ctrl_t});
    EXPECT_TRUE(zq.lacks("entropy"));
}

TEST_F(hex_view, resizing_is_an_edit_that_every_view_follows) {
    open("abc\ndef\n");
    resize_to("4").select_mode("text");
    EXPECT_TRUE(zq.lacks("def"));
    // Esc drops the unsaved resize along with other edits, so the text page has its second line
    // back.
    zq.select_mode("hex").press(key_esc).select_mode("text");
    EXPECT_TRUE(zq.shows("def"));

    zq.select_mode("hex");
    // 11h is 17 bytes: the 8 of the file and 9 zeros, the last of them at 10h, alone in its row.
    // The file keeps its 8 bytes until F2.
    resize_to("0x11");
    EXPECT_TRUE(zq.shows("00000010 00  "));
    EXPECT_EQ(zq.dir.read("data").size(), 8U);
    zq.press(key_f2);
    EXPECT_EQ(zq.dir.read("data"), "abc\ndef\n" + std::string(9, '\0'));
    EXPECT_TRUE(zq.select_mode("disasm").shows("0000000f 0000 "));
    EXPECT_TRUE(zq.select_mode("text").shows("║......... "));
}

TEST_F(hex_view, an_empty_file_takes_every_key_and_can_be_filled) {
    open("").press(key_f4);
    // Walks the key codes by number, so a key whose code is put between these two is tried as
    // well.
    for (key_code key = key_left; key <= key_shift_del; ++key)
        zq.press(key);
    zq.type("12\t\n").press({key_backspace, key_f9, key_ctrl_t, key_ctrl_o, key_enter});
    resize_to("2").type("6869").press(key_f2);
    EXPECT_EQ(zq.dir.read("data"), "hi");
}

TEST_F(hex_view, a_new_file_is_filled_by_resizing_and_saved_under_a_name) {
    zq.start().menu('f', 'n').press({key_down, key_enter});
    resize_to("2").type("6869").press(key_f4);
    EXPECT_TRUE(zq.box_says("file Untitled has been modified"));
    // Agreeing to save does not ask for a name; F2 does, and the next text typed becomes the file
    // name.
    zq.type("y").press(key_f2).type("new\n");
    EXPECT_EQ(zq.dir.read("new"), "hi");
}

TEST_F(hex_view, f9_shows_the_offset_in_another_view_and_backspace_returns) {
    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "line " + std::to_string(1000 + i) + "\n";
    open(lines);
    go_to("505").press(key_f9);
    EXPECT_TRUE(zq.shows("view offset 000001f9 in..."));
    zq.press({key_down, key_enter});
    EXPECT_EQ(zq.screen().find("line 1050")->y, 2);
    zq.press({key_down, key_right});
    EXPECT_EQ(zq.screen().find("<e 1051")->y, 2);
    zq.press(key_backspace);
    EXPECT_TRUE(zq.shows(" view 1f9h/505 "));

    zq.press({key_f9, key_end, key_enter});
    EXPECT_TRUE(zq.box_says("offset 000001f9 is not supported/invalid in 'file info'"));
}

TEST_F(hex_view, two_windows_on_one_file_see_and_keep_each_others_saves) {
    zq.dir.write("data", "abcd");
    zq.start({"data", "data"}).press({key_alt_2, key_f4}).type("31");
    // The third window saves abc4 first. The second, which still shows the old d, then writes only
    // its own changed byte, so the 4 survives and the file reads 1bc4.
    zq.press({key_alt_3, key_end, key_f4}).type("34").press({key_f2, key_alt_2, key_f2}).type("y");
    EXPECT_TRUE(zq.shows("|1bc4 "));
    EXPECT_EQ(zq.dir.read("data"), "1bc4");
    zq.press(key_alt_3);
    EXPECT_TRUE(zq.shows("|1bc4 "));
}

TEST_F(hex_view, a_file_that_shrinks_shows_question_marks) {
    for (const bool editing : {false, true}) {
        open(letters).press(editing ? key_f4 : key_home);
        // The file shrinks behind the program's back: offsets 2 and up, the cursor's place after
        // Down among them, no longer exist, and digits typed there must do no harm.
        std::filesystem::resize_file(zq.dir.path("data"), 2);
        zq.press(key_down).type("00");
        EXPECT_TRUE(zq.shows("00000000 61 62 ?? ??"));
        zq.quit();
    }
}

TEST_F(hex_view, offsets_from_two_gibibytes_up_are_positive) {
    std::filesystem::resize_file(zq.dir.write("data", ""), three_gib);
    // 0641 gives each column of the permission table a different pattern: the owner may write but
    // not execute, and others may execute but not write.
    std::filesystem::permissions(zq.dir.path("data"), std::filesystem::perms{0641});
    // The cursor ends in column 1 of the last row, 15 bytes before the end: 3221225472 - 15 =
    // 3221225457. That is beyond what a signed 32-bit number holds.
    zq.start({"data"}).press({key_shift_right, key_alt_s, key_ctrl_pgdn});
    EXPECT_TRUE(zq.shows(" view bffffff1h/3221225457 selection 0h-bffffff0h (3221225457 bytes)"));
    zq.select_mode("file info");
    EXPECT_TRUE(zq.shows("size                    3221225472 (3145728.00K, 3072.00M)"));
    EXPECT_TRUE(zq.shows("write                    [x]      [ ]      [ ]"));
    EXPECT_TRUE(zq.shows("execute                  [ ]      [ ]      [x]"));
}

TEST(hex_view_in_real_terminal, patches_a_huge_file_once_its_size_limit_is_lifted) {
    constexpr std::uint64_t place = 0x90000000;
    test::tmux_session tmux;
    const std::string path = tmux.dir.write("huge", "");
    std::filesystem::resize_file(path, three_gib);
    const auto bytes_around_place = [&] {
        // The question marks make a short read visible, since bytes that were not read keep them.
        std::string bytes(4, '?');
        std::ifstream(path).seekg(place - 1).read(bytes.data(), std::ssize(bytes));
        return bytes;
    };
    const auto limit_file_size = [&](rlim_t size) {
        // Only the soft limit is lowered. The hard one stays infinite, so the limit can be raised
        // again later.
        const rlimit limit{size, RLIM_INFINITY};
        ASSERT_EQ(prlimit(tmux.process_id(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };

    tmux.run_zq("huge");
    tmux.press({"F5"});
    tmux.type("0x90000000\r");
    tmux.press({"F4", "4", "1", "Tab", "B"});
    tmux.wait_for("90000000 41 42 00");

    // The limit lets just the first of the two edited bytes in, yet after the failed save neither
    // may be in the file.
    limit_file_size(place + 1);
    tmux.press({"F2"});
    tmux.wait_for("large");
    EXPECT_EQ(bytes_around_place(), std::string(4, '\0'));

    limit_file_size(RLIM_INFINITY);
    tmux.press({"Enter", "F2", "F10"});
    EXPECT_EQ(tmux.wait_for_exit(), 0);
    // The explicit length is needed because the text begins with a zero byte.
    EXPECT_EQ(bytes_around_place(), std::string("\0AB\0", 4));
}

} // namespace
} // namespace zq
