/*
 * Makes, changes, saves and reloads project files through the program's own dialogs, and damages
 * or replaces them on disk in between. The scenario's directory is also the current one, so
 * relative names such as "work.zqprj" mean the same files to the tests and to the program. Most
 * tests begin with an unsaved project of two files and then leave it by quitting, by opening
 * another or by closing it, each of which saves. The later ones put links, a FIFO or a folder in
 * the project's place and check both the message and that foreign files keep their content.
 */
#include "app/application.h"

#include "support/app/scenario.h"
#include "support/disk_faults.h"
#include "support/swapped_file.h"

#include <filesystem>

#include <sys/stat.h>

namespace zq {
namespace {

using namespace std::literals;

class projects : public testing::Test {
protected:
    // Leaves the project "work" open, with both files in it and not yet saved.
    void start_with_new_project() {
        zq.dir.write("first.txt", "some text");
        // The suffix makes this a string of three bytes; as a plain literal it would be empty,
        // since the first byte is zero.
        zq.dir.write("second.bin", "\0\1\2"s);
        EXPECT_TRUE(zq.start({"-p", "work"}).box_says("work.zqprj: no such project."));
        // "y" agrees to make the project. second.bin is added first, yet the tests find first.txt
        // at the top of the list and second.bin at its end.
        zq.type("y").press(key_ins).type("second.bin\n").press(key_ins).type("first.txt\n");
    }

    // The program runs inside the test's process, so its windows can be inspected directly; this
    // needs a started scenario.
    static window_list& windows() { return the_app().windows(); }

    test::scenario zq;
};

TEST_F(projects, a_project_comes_back_and_opens_its_files) {
    start_with_new_project();
    zq.quit();
    // The project must load under another name, so nothing in it may depend on the one it was
    // saved under.
    std::filesystem::rename("work.zqprj", "moved.zqprj");
    EXPECT_TRUE(zq.start({"-p", "moved.zqprj"}).shows("project '" + zq.dir.path("moved.zqprj") + "'"));

    EXPECT_TRUE(zq.press(key_enter).shows("some text"));
    EXPECT_TRUE(zq.shows("second.bin │ ")) << "a new window leaves the project's rows free";
    EXPECT_TRUE(zq.press(key_alt_2).type("s\n").shows("00 01 02"));
    EXPECT_TRUE(zq.press(key_alt_2).press({key_home, key_enter}).shows("some text"));
    // first.txt was entered twice but has one window, which the second Enter brought back. The
    // other three are the log, the project and second.bin.
    EXPECT_EQ(windows().entries().size(), 4U);
}

TEST_F(projects, an_item_is_removed_only_after_a_question) {
    start_with_new_project();
    EXPECT_TRUE(zq.press({key_end, key_del}).box_says("Really remove item 'second.bin' ?"));
    EXPECT_TRUE(zq.type("n").shows("second.bin"));
    EXPECT_TRUE(zq.press(key_del).type("y").lacks("second.bin"));
    // After the last item is gone, Del and Enter meet an empty list and must do nothing.
    EXPECT_TRUE(zq.press(key_del).type("y").press({key_del, key_enter}).lacks("first.txt"));
}

TEST_F(projects, opening_another_project_saves_the_current_one) {
    start_with_new_project();
    // The ending is compared with regard to case: "work.ZQPRJ" doesn't count as having it and gets
    // ".zqprj" added.
    EXPECT_TRUE(zq.menu('f', 'p').type("work.ZQPRJ\n").box_says("work.ZQPRJ.zqprj: no such project."));
    EXPECT_TRUE(zq.type("n").shows("<no project>"));
    EXPECT_TRUE(zq.press(key_ins).lacks("Add project item"));
    // With no project there are no rows to keep free, so a new window may take the full height.
    EXPECT_EQ(windows().new_window_bounds().h, windows().whole_area().h);
    // Shows that the first project was saved when the other name was entered, although no other
    // project came of it.
    EXPECT_TRUE(zq.menu('f', 'p').type("work\n").shows("first.txt"));
}

TEST_F(projects, a_failed_save_is_shown_and_loses_nothing) {
    start_with_new_project();
    {
        // The fault lasts as long as this object. The block ends it, so that the save further down
        // can succeed.
        const test::disk_fault full_disk(0);
        EXPECT_TRUE(zq.press(key_f10).box_says("No space left on device"));
    }
    // Enter closes the message, and "n" declines to close the project unsaved, which keeps the
    // program running with its items.
    EXPECT_TRUE(zq.press(key_enter).type("n").shows("first.txt"));
    EXPECT_FALSE(zq.logged("work.zqprj: done"));
    EXPECT_TRUE(zq.menu('f', 'r').logged("work.zqprj: done"));
    EXPECT_TRUE(zq.shows("<no project>"));
}

TEST_F(projects, the_file_holds_the_list_of_items_and_nothing_else_is_taken) {
    const std::string header = "ZQPR000100";
    const std::string list_of_one = "APP\1APP\x10\0\0\0\1"s;
    zq.dir.write("good.zqprj", header + list_of_one + "APP\2name\0/where\0"s);
    // Each text is a valid beginning gone wrong at a different point. The suffixes keep the zero
    // bytes inside the literals.
    for (const std::string& bad : {"something else"s, header + "APP\2a\0b\0"s, header + list_of_one + "\0\0\0\0"s,
                                   header + list_of_one + "REG\5a\0"s, header + "APP\1\0\0\0\0\0\0\0\0"s,
                                   header + "APP\1APP\x10\xff\xff\xff\xff"s}) {
        zq.dir.write("bad.zqprj", bad);
        // The good project is opened first, so the failed load must leave it in place with its
        // item; quitting afterwards must not write to the bad file.
        EXPECT_TRUE(zq.start({"-p", "good", "-p", "bad"}).box_says("bad.zqprj: ")) << testing::PrintToString(bad);
        EXPECT_TRUE(zq.press(key_enter).shows("name │ /where"));
        zq.quit();
        EXPECT_EQ(zq.dir.read("bad.zqprj"), bad);
    }
}

TEST_F(projects, that_cannot_be_loaded_says_why) {
    namespace fs = std::filesystem;
    zq.dir.write("notes.txt", "some text");
    fs::create_directory("folder");
    // Nobody writes to this FIFO, and an ordinary open for reading would wait for a writer, so the
    // program has to look at the kind of file first.
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    const std::pair<const char*, const char*> cases[] = {
        {"notes.txt", "not a project file (wrong magic/format)"},
        {"folder", "Is a directory"},
        {"fifo", "it is a FIFO; only regular files and block devices can be opened"},
    };
    for (const auto& [target, reason] : cases) {
        fs::remove("lp.zqprj");
        fs::create_symlink(target, "lp.zqprj");
        // The message gives the path of the link that was asked for, not that of its target.
        EXPECT_TRUE(zq.start({"-p", "lp"}).box_says(zq.dir.path("lp.zqprj") + ": " + reason));
        zq.press(key_enter).quit();
    }
    EXPECT_EQ(zq.dir.read("notes.txt"), "some text");
}

// Another user, who may write into the folder that holds the project, puts a link to one of the user's folders in its
// place before the project is saved.
TEST(a_project, is_saved_into_the_folder_that_it_was_made_in_when_that_gives_way_to_a_link) {
    namespace fs = std::filesystem;
    test::scenario zq;
    test::make_file_in_other_users_folder(zq.dir, "x.bin", "abc");
    // The first round makes the project and the second loads the one that the first has left, so
    // the order matters.
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "made");
        zq.start({"-p", "theirs/sub/work"});
        if (!loaded)
            EXPECT_TRUE(zq.box_says("no such project."));
        zq.type(loaded ? "" : "y");
        EXPECT_TRUE(zq.shows("project '" + zq.dir.path("theirs/sub/work.zqprj")));
        // Done while the project is open, so that the save on quitting meets the link under the
        // old path.
        test::swap_as_other_user(zq.dir, "x.bin", test::swap::folder_for_link_to_docs);
        zq.quit();
        EXPECT_TRUE(zq.dir.read("theirs/sub.old/work.zqprj").starts_with("ZQPR0001"));
        EXPECT_FALSE(fs::exists(zq.dir.path("docs/work.zqprj")));
        // Removes the link itself, not the folder it leads to, and gives the real folder its name
        // back for the next round.
        fs::remove(zq.dir.path("theirs/sub"));
        fs::rename(zq.dir.path("theirs/sub.old"), zq.dir.path("theirs/sub"));
    }
}

// A link that came with an archive may lead to an empty file that matters to the user.
TEST_F(projects, is_written_through_a_link_into_an_empty_file_only_when_the_user_agrees) {
    namespace fs = std::filesystem;
    for (const char answer : {'n', 'y'}) {
        // Takes away the link of the previous round; otherwise the program would find something at
        // that name and not offer to make a project.
        fs::remove("work.zqprj");
        start_with_new_project();
        // The link appears after the project was made and before its first save, so the program
        // meets it just when it wants to write.
        fs::create_symlink(zq.dir.write("empty_rc", ""), "work.zqprj");
        EXPECT_TRUE(zq.press(key_f10).box_says("work.zqprj has wrong magic... overwrite it ?"));
        if (answer == 'n') {
            EXPECT_TRUE(zq.press('n').box_says("it is a link to an empty file, and is left as it is"));
            EXPECT_TRUE(zq.press(key_enter).box_says("Close the project without saving it ?"));
        }
        // "y" answers a different question in each round: after "n" it agrees to close without
        // saving, otherwise it agrees to the overwriting.
        EXPECT_EQ(zq.press('y').result().exit_code, 0);
        EXPECT_EQ(zq.dir.read("empty_rc").starts_with("ZQPR"), answer == 'y');
        EXPECT_TRUE(fs::is_symlink("work.zqprj"));
    }
}

} // namespace
} // namespace zq
