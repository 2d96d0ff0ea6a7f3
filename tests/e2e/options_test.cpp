/*
 * Edits entries of the options list by keyboard and reads the effect off the screen. Each test
 * walks to an entry by typing name beginnings, gives it a value and then looks at the views or the
 * frame. Several then quit and start again in the same scenario, whose directory carries the
 * stored settings over to the next run. The last test feeds in extreme values and asks just that
 * the views keep working.
 */
#include "support/app/scenario.h"

namespace zq {
namespace {

class options_window : public testing::Test {
protected:
    // The file starts with a tab, so the column of "word" is the tab size in force.
    options_window() { zq.dir.write("text", "\tword"); }

    // Each line of `path` is the beginning of a name in the list.
    test::scenario& go_to(std::string_view path) { return zq.menu('w', 'o').type(path); }
    // Column 0 belongs to the window frame, hence the 1 taken off: found at x = 6, the word stands
    // in text column 5.
    int word_column() const { return zq.screen().find("word").value().x - 1; }

    test::scenario zq;
};

TEST_F(options_window, the_tab_size_changes_at_once_and_stays) {
    zq.start({"-t", "text"});
    EXPECT_EQ(word_column(), 5);
    EXPECT_TRUE(go_to("config\neditor\n").shows(" reg:/config/editor/ "));
    EXPECT_TRUE(zq.type("tab\n12\n").shows("tab size             │ 12 "));
    zq.press(key_ctrl_w);
    EXPECT_EQ(word_column(), 12);
    zq.quit();
    zq.start({"-t", "text"});
    EXPECT_EQ(word_column(), 12);
}

TEST_F(options_window, a_colour_changes_at_once_and_stays) {
    const auto frame_color = [&] { return zq.screen().cell(0, 1).foreground; };
    zq.start();
    const auto before = frame_color();
    // The last newline opens the value of "frame focused"; Up and Enter then take a neighbouring
    // colour, whichever it is, so no colour is fixed here.
    go_to("palette\ngeneric\nblue\nframe f\n").press({key_up, key_enter});
    const auto after = frame_color();
    EXPECT_NE(after, before);
    // The value is shown in the colours that it stands for.
    const int row = zq.screen().find("frame focused").value().y;
    EXPECT_EQ(zq.screen().cell(zq.screen().find("normal").value().x, row).foreground, after);
    zq.quit();
    zq.start();
    EXPECT_EQ(frame_color(), after);
}

TEST_F(options_window, a_link_chooses_a_scheme) {
    zq.start();
    const auto before = zq.cell_at("log window").background;
    EXPECT_TRUE(go_to("palette\ngeneric\nwindow\ncyan\n").shows("@window               │ cyan"));
    EXPECT_NE(zq.press(key_ctrl_w).cell_at("log window").background, before);
}

TEST_F(options_window, odd_values_leave_every_view_working) {
    const std::string long_text(255, '%');
    // The paths end without a newline because the loop below sends one before each value to open
    // the entry afresh. "window" set to "window" is a link to itself.
    const std::pair<std::string, std::vector<std::string>> edits[] = {
        {"config\neditor\ntab", {"0", "2147483647", "-1"}},
        {"config\neditor\nEOF", {long_text}},
        {"config\neditor\nEOL", {long_text}},
        {"config\nmisc\nconfig", {"-7"}},
        {"config\nmisc\nstatus", {"%s%n%", long_text}},
        {"config\nmisc\nvfs", {"size", std::string(255, '|'), "name:4294967296,|,desc:0+"}},
        {"palette\ngeneric\nwindow", {"window", "/", "/config/editor/EOF", "../..", "/config/editor"}},
        {"palette\ngeneric\ndialog", {"nothing"}},
    };
    zq.start({"text", "-t", "text"});
    for (const auto& [path, values] : edits) {
        go_to(path);
        // Alt+2 and Alt+3 visit the two views of the file, which must draw with the new value;
        // Alt+4 returns to the list, where the next value is typed.
        for (const std::string& value : values)
            zq.type("\n" + value + "\n").press({key_alt_2, key_alt_3, key_f3, key_esc, key_alt_4});
        EXPECT_TRUE(zq.press(key_ctrl_w).shows("word")) << path;
    }
    EXPECT_EQ(zq.quit().exit_code, 0);
    EXPECT_TRUE(zq.start({"-t", "text"}).shows("word"));
    // The odd values were stored as typed, so the start just before this had to cope with them.
    EXPECT_TRUE(go_to("palette\ngeneric\ndialog\n").shows("nothing"));
}

} // namespace
} // namespace zq
