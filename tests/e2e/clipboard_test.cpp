/*
 * Copies, pastes, searches and clears through the clipboard's menu and window, and checks both the
 * screen and the files written. Each test starts with the file "data" open and a second file,
 * "other", beside it. Copies are kept one after another in the clipboard, and the selection in its
 * window decides which bytes a paste takes, so later steps build on earlier ones.
 */
#include "support/app/scenario.h"
#include "support/environment.h"
#include "support/other_user.h"

#include <filesystem>

namespace zq {
namespace {

class clipboard_use : public testing::Test {
protected:
    clipboard_use() {
        zq.dir.write("data", "abcdefgh");
        zq.dir.write("other", "0123456789");
        zq.start({"-b", "data"});
    }

    test::scenario zq;
};

TEST_F(clipboard_use, the_window_shows_every_copy_and_its_selection_is_what_gets_pasted) {
    zq.press(key_shift_right, 5).press(key_alt_c).menu('e', 's');
    EXPECT_TRUE(zq.shows("size 5(5h), from "));
    EXPECT_TRUE(zq.shows("selection 0h-4h"));

    zq.menu('e', 'f').type("other\n");
    EXPECT_TRUE(zq.shows("size 10(ah), from file "));
    EXPECT_TRUE(zq.shows("61 62 63 64 65"));
    // The ten new bytes follow the five of the first copy, so they are selected as 5h to 5h + 9 =
    // eh.
    EXPECT_TRUE(zq.shows("0h/0 selection 5h-eh"));

    // Offset 7 is two bytes into the second copy, so three bytes from there are "234". They are
    // pasted at offset 5 of "data", where the first selection left the cursor, over "fgh".
    zq.press({key_f4, key_f5}).type("7\n").press(key_shift_right, 3);
    zq.press({key_alt_2, key_alt_v, key_f2});
    EXPECT_EQ(zq.dir.read("data"), "abcde234");
}

TEST_F(clipboard_use, the_window_can_be_searched_and_copied_from) {
    zq.menu('e', 'f').type("other\n").menu('e', 's');
    zq.press({key_f7, key_alt_m, key_up, key_pgup, key_enter}).type("789\n");
    EXPECT_TRUE(zq.shows("7h/7 selection 7h-9h"));
    EXPECT_TRUE(zq.press(key_alt_c).shows("size 3(3h), from ::clipboard"));
}

TEST_F(clipboard_use, clearing_asks_first_and_empties_the_window) {
    zq.menu('e', 'f').type("other\n").menu('e', 's');
    EXPECT_TRUE(zq.menu('e', 'l').type("n").shows("30 31 32"));
    EXPECT_TRUE(zq.menu('e', 'l').type("y").lacks("30 31 32"));
    // In an empty window, moving with Shift has nothing to select.
    EXPECT_TRUE(zq.press({key_down, key_shift_right, key_pgdn}).lacks("selection"));
}

TEST_F(clipboard_use, pasting_into_a_file_asks_before_it_overwrites_one) {
    zq.press(key_shift_right, 2).press(key_alt_c).menu('e', 'i').type("fresh\n");
    EXPECT_EQ(zq.dir.read("fresh"), "ab");
    // The last letter answers the question about overwriting: 'n' keeps the file, while 'y' below
    // leaves just the two pasted bytes, not the rest of the old content.
    zq.menu('e', 'i').type("other\nn");
    EXPECT_EQ(zq.dir.read("other"), "0123456789");
    zq.menu('e', 'i').type("other\ny");
    EXPECT_EQ(zq.dir.read("other"), "ab");
    EXPECT_TRUE(zq.menu('e', 'f').type("missing\n").box_says("can't open file '"));
}

// The question comes only where the answer can be carried out.
TEST_F(clipboard_use, pasting_into_a_file_that_would_be_refused_says_why_at_once) {
    namespace fs = std::filesystem;
    zq.press(key_shift_right, 2).press(key_alt_c);
    // Relative names, here and below, rely on the scratch folder being the current one.
    fs::create_symlink("other", "theirs");
    test::give_to_other_user(zq.dir.path("theirs"));
    fs::create_directory("m");
    fs::create_symlink("../other", "m/theirs");
    test::give_to_other_user(zq.dir.path("m/theirs"));
    fs::create_symlink("m/theirs", "mine");
    const std::pair<const char*, std::string> cases[] = {
        {"theirs", "it is a link made by another user"},
        {"mine", "m/theirs is a link made by another user"},
        {".", "Is a directory"},
    };
    for (const auto& [name, reason] : cases) {
        EXPECT_TRUE(zq.menu('e', 'i').type(std::string(name) + "\n").box_says(reason)) << name;
        EXPECT_TRUE(zq.lacks("Overwrite"));
        zq.press(key_enter);
    }
    EXPECT_EQ(zq.dir.read("other"), "0123456789");
}

TEST_F(clipboard_use, the_desktops_clipboard_is_reached_both_ways) {
    // Stands in for the real tool: with -in as its third argument it stores its input in "copied",
    // otherwise it prints XY, a zero byte and Z. PATH will hold only this folder, so cat needs its
    // full path.
    const std::string tool =
        zq.dir.write("xclip", "#!/bin/sh\nif [ $3 = -in ]; then /bin/cat >copied; else printf 'XY\\0Z'; fi\n");
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    const test::environment_variable path("PATH", zq.dir.path());
    const test::environment_variable display("DISPLAY", ":0");

    // The first item takes the text from the desktop and the second sends it back. The text ends
    // at the zero byte, so "XY" arrives, without the Z.
    zq.press({key_alt_e, key_end, key_up, key_up, key_enter});
    zq.press({key_alt_e, key_end, key_up, key_enter});
    EXPECT_EQ(zq.dir.read("copied"), "XY");
    EXPECT_TRUE(zq.menu('e', 's').shows("size 2(2h), from Windows Clipboard"));
}

} // namespace
} // namespace zq
