/*
 * Checks the dialog for opening files: how its list is sorted, how an entry is reached by typing
 * or by cursor keys, and how names are remembered. The tests fill a scratch directory, open the
 * dialog with F3 and then judge by the screen or by the title of the current window, which tells
 * exactly which file was opened. Names that are long, badly encoded or look alike have to survive
 * the way from the list to the opened file and back from the history.
 */
#include "app/application.h"

#include "support/app/scenario.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <sys/stat.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

class file_dialogs : public testing::Test {
protected:
    // F3 opens the dialog with the cursor in the name field; Tab moves on to the list.
    test::scenario& open_list() { return zq.press({key_f3, key_tab}); }
    static std::string current_title() { return the_app().windows().current_window()->description(); }

    test::scenario zq;
};

TEST_F(file_dialogs, entries_are_sorted_by_kind_and_then_by_name) {
    for (const char* name : {"Beta", "alpha", "tool"})
        zq.dir.write(name, "");
    fs::permissions("tool", fs::perms::owner_all);
    fs::create_directory("zoo");
    fs::create_directory("-dash");
    fs::create_symlink("nowhere", "dangling");
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    zq.start().press(key_f3);
    // The entries have to follow "/.." row by row without a gap: directories, the pipe, the
    // dangling link, the program, plain files. Case is ignored, as in byte order "Beta" would come
    // before "alpha".
    int row = zq.screen().find("/..").value().y;
    for (const char* entry : {"/-dash ", "/zoo ", "|pipe ", "@dangling ", "*tool ", " alpha ", " Beta "})
        EXPECT_THAT(zq.screen().row(++row), testing::HasSubstr(entry));
}

TEST_F(file_dialogs, a_file_is_picked_by_walking_and_typing) {
    fs::create_directories("one");
    fs::create_directories("two");
    zq.dir.write("two/Notes-a", "first");
    zq.dir.write("two/notes-b", "second");
    zq.start();
    // Going up puts the cursor on the directory just left, so a second Enter goes back in.
    EXPECT_TRUE(open_list().type("t\n\n").lacks("notes-b"));
    // 'N' fits both files, as case does not matter. Tab extends it to the shared "notes-", and 'B'
    // then decides.
    EXPECT_TRUE(zq.type("\nN").press(key_tab).type("B\n").shows("second"));
    EXPECT_EQ(current_title(), zq.dir.path("two/notes-b"));
}

TEST_F(file_dialogs, the_mode_overrides_the_detection_and_the_name_is_remembered) {
    zq.dir.write("text", "abc");
    zq.start().press(key_f3).type("text").press({key_alt_m, key_down, key_enter, key_enter});
    EXPECT_TRUE(zq.shows("61 62 63"));
    // Down fetches the name from the history. The mode chosen before is not kept, so the file
    // opens as text again.
    zq.press({key_ctrl_w, key_f3, key_down, key_enter, key_enter});
    EXPECT_EQ(current_title(), zq.dir.path("text"));
    EXPECT_TRUE(zq.lacks("61 62 63"));
}

TEST_F(file_dialogs, any_listed_name_opens_that_very_file) {
    const std::string directory = std::string(250, 'd') + "/" + std::string(250, 'e') + "/";
    // The last two look alike on the screen.
    const std::string names[] = {"a\\b:%s\033", std::string(255, 'b'), "latin\xe4", "ärger", "日本", "東京"};
    fs::create_directories(directory);
    for (const std::string& name : names)
        zq.dir.write(directory + name, "");
    zq.start();
    int row = 0;
    for (const std::string& name : names) {
        // The cursor starts on "..", so the first name is one step down. The array must therefore
        // stay in the order of the list.
        open_list().type("d\ne\n").press(key_down, ++row).press(key_enter);
        EXPECT_EQ(current_title(), zq.dir.path(directory + name));
        zq.press({key_ctrl_w, key_f3, key_down, key_enter, key_enter});
        EXPECT_EQ(current_title(), zq.dir.path(directory + name)) << "from the history";
    }
}

TEST_F(file_dialogs, accents_are_shown_and_can_be_typed) {
    // The code of "ä" in code page 437; the file's name on disk is UTF-8, so the typed key has to
    // be converted to match.
    constexpr key_code a_umlaut = 0x84;
    zq.dir.write("bär", "growl");
    EXPECT_TRUE(zq.start().press(key_f3).shows(" bär "));
    EXPECT_TRUE(zq.type("b").press(a_umlaut).type("r\n").shows("growl"));
    EXPECT_TRUE(zq.shows("/bär "));
}

TEST_F(file_dialogs, without_a_current_directory_an_absolute_name_still_opens) {
    const std::string path = zq.dir.write("file", "found");
    zq.start();
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(zq.dir.path("gone"));
    EXPECT_TRUE(zq.press(key_f3).type(path + "\n").shows("found"));
}

} // namespace
} // namespace zq
