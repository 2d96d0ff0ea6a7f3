/*
 * Checks the state file, in which the analysis of "data" is kept as data.zqcfg beside it. A small
 * page with a flat analyser stands in for a real format, so that a label is all there is to save
 * and load. Most tests call open(), change the analysis, quit or provoke a failure, and call
 * open() again to see what came back. The later tests put links, FIFOs or foreign content in the
 * place of the state file and check that a save leaves alone what it should not touch.
 */
#include "app/application.h"
#include "app/files/file_state.h"
#include "app/files/file_window.h"
#include "core/atom.h"
#include "ui/commands.h"

#include "support/analyser/flat_analyser.h"
#include "support/app/scenario.h"
#include "support/disk_faults.h"
#include "support/other_user.h"
#include "support/swapped_file.h"

#include <filesystem>

#include <sys/stat.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

constexpr Address entry{address_kind::flat32, 0x1000};

// The least that a page does to take part in loading and saving.
class analyser_page : public zq_view {
public:
    // Loading and saving reach the analyser only through these two messages. A loaded analyser
    // that adopt() turns down leaves the message uncleared, so it does not count as taken.
    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_get_analyser)
            msg.answer(analyser.get());
        else if (msg.msg == msg_set_analyser && analyser->adopt(*msg.data1.object<Analyser>()))
            clear_msg(msg);
    }

    owned<Analyser> analyser;
};

class file_state : public testing::Test {
protected:
    void SetUp() override { zq.dir.write("data", "abc"); }

    static zq_file_window& window() { return dynamic_cast<zq_file_window&>(*the_app().windows().current_window()); }

    // The state file is kept out of sight until the window has its page.
    void open(Address start = entry) {
        // With the state file in place, start() would load it before any page could take the
        // analyser. exists() follows links, while rename() moves the link itself, so a linked
        // state file is put aside and brought back as a link.
        const bool has_state = fs::exists("data.zqcfg");
        if (has_state)
            fs::rename("data.zqcfg", "aside");
        zq.start({"data"});
        if (has_state)
            fs::rename("aside", "data.zqcfg");

        // Comes before load_state_file(), which has to create a flat_analyser from what the file
        // holds.
        register_classes<test::flat_analyser>();
        page = &window().add<analyser_page>(bounds{}, view_option::none);
        page->analyser = make<test::flat_analyser>(std::vector<test::flat_section>{{start, {0xc3}}});
        zq.perform([] { load_state_file(window()); });
    }

    void add_label() {
        ASSERT_TRUE(page->analyser->set_label(entry, "mine", LabelKind::function));
        // Without this the analysis counts as unchanged, and quitting writes no state file.
        page->analyser->set_dirty();
    }

    void leave_state_file() {
        open();
        add_label();
        zq.quit();
    }

    bool has_label() const { return page->analyser->find_symbol_by_name("mine") != nullptr; }

    test::scenario zq;
    // Belongs to the window of the current run, so it is valid only from open() until the program
    // ends; the next open() sets it anew.
    analyser_page* page = nullptr;
};

TEST_F(file_state, is_written_only_for_a_changed_analysis_and_comes_back) {
    open();
    zq.quit();
    EXPECT_FALSE(fs::exists("data.zqcfg"));

    leave_state_file();
    // The letters are the magic and 0003 is the version; each has its own error message when it
    // differs.
    EXPECT_TRUE(zq.dir.read("data.zqcfg").starts_with("ZQCF0003"));
    open();
    EXPECT_TRUE(zq.logged("data.zqcfg: ok"));
    EXPECT_TRUE(has_label());
}

TEST_F(file_state, of_another_version_of_the_file_is_loaded_only_on_request) {
    leave_state_file();
    zq.dir.write("data", "abcd");
    // The refusal comes first and must leave the state file as it is, since the second round needs
    // the same mismatch: 3 bytes recorded, 4 bytes found.
    for (const char answer : {'n', 'y'}) {
        open();
        EXPECT_TRUE(zq.box_says("config file applies to different version"));
        EXPECT_TRUE(zq.shows("old:              3 "));
        zq.press(answer);
        EXPECT_EQ(has_label(), answer == 'y');
        zq.quit();
    }
}

TEST_F(file_state, that_is_damaged_or_of_another_kind_is_refused) {
    leave_state_file();
    // The state was saved for 32-bit flat addresses, so an analyser with 64-bit ones must not take
    // it.
    open({address_kind::flat64, 0x1000});
    EXPECT_TRUE(zq.box_says("data.zqcfg: error in line 0"));
    EXPECT_FALSE(has_label());
    zq.press(key_enter).quit();

    const std::string sound = zq.dir.read("data.zqcfg");
    const std::pair<std::string, const char*> cases[] = {
        {sound.substr(0, sound.size() - 1), "error in line 0"},
        {sound.substr(0, 11), "error in line 0"},
        {"ZQCP000300", "wrong magic/format"},
        {"ZQCF000200", "wrong version"},
    };
    for (const auto& [content, message] : cases) {
        zq.dir.write("data.zqcfg", content);
        EXPECT_TRUE(zq.start({"data"}).box_says(message));
        EXPECT_TRUE(zq.press(key_enter).shows("61 62 63"));
        zq.quit();
    }
}

TEST_F(file_state, that_cannot_be_opened_says_why) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    fs::create_directory("folder");
    const std::pair<const char*, const char*> cases[] = {
        {"fifo", "it is a FIFO; only regular files and block devices can be opened"},
        {"folder", "Is a directory"},
        {"/dev/zero", "it is a character device; only regular files and block devices can be opened"},
    };
    for (const auto& [target, reason] : cases) {
        fs::remove("data.zqcfg");
        fs::create_symlink(target, "data.zqcfg");
        EXPECT_TRUE(zq.start({"data"}).box_says("data.zqcfg: " + std::string(reason)));
        zq.press(key_enter).quit();
    }
    fs::remove("data.zqcfg");
    // Now the FIFO itself bears the name, without a link in between, and has to be refused just as
    // quickly.
    fs::rename("fifo", "data.zqcfg");
    EXPECT_TRUE(zq.start({"data"}).box_says("data.zqcfg: it is a FIFO;"));
}

// A link that came with an archive may lead to an empty file that matters to the user.
TEST_F(file_state, is_written_through_a_link_into_an_empty_file_only_when_the_user_agrees) {
    fs::create_symlink(zq.dir.write("empty_rc", ""), "data.zqcfg");
    for (const char answer : {'n', 'y'}) {
        open();
        EXPECT_TRUE(zq.box_says("data.zqcfg: wrong magic/format"));
        zq.press(key_enter);
        add_label();
        EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg has wrong magic... overwrite it ?"));
        if (answer == 'n') {
            EXPECT_TRUE(zq.press('n').box_says("it is a link to an empty file, and is left as it is"));
            EXPECT_TRUE(zq.press(key_enter).box_says("close anyway ?"));
        }
        // This 'y' answers a different question in each round: "close anyway ?" after the refusal,
        // and "overwrite it ?" otherwise. Only in the second round may the empty file be filled,
        // and the link stays a link in both.
        EXPECT_EQ(zq.press('y').result().exit_code, 0);
        EXPECT_EQ(zq.dir.read("empty_rc").empty(), answer == 'n');
        EXPECT_TRUE(fs::is_symlink("data.zqcfg"));
    }
    open();
    EXPECT_TRUE(has_label());
}

TEST_F(file_state, without_an_analyser_holds_only_its_header_and_is_no_error) {
    zq.start({"data"}).perform([] { send_msg(the_app(), cmd_save_state); }).quit();
    // With no analyser there is nothing to write after the ten characters of the header. Loading
    // such a file has to succeed, and so does the text form below, which holds only comments.
    EXPECT_EQ(zq.dir.read("data.zqcfg"), "ZQCF000302");
    EXPECT_TRUE(zq.start({"data"}).logged("data.zqcfg: ok"));
    zq.quit();

    zq.dir.write("data.zqcfg", "ZQCF000301\n#\n#\tThis is a generated file!\n#\n");
    EXPECT_TRUE(zq.start({"data"}).logged("data.zqcfg: ok"));
}

// Another user, who may write into the folder that holds the file, puts a link to one of the user's folders in its
// place.
TEST(a_file_state, is_saved_beside_the_file_that_was_opened_when_its_folder_gives_way_to_a_link) {
    test::scenario zq;
    const std::string name = test::make_file_in_other_users_folder(zq.dir, "x.bin", "abc");
    zq.start({name});
    // After this the old path leads through a link into docs, while the opened file lies in
    // theirs/sub.old. Looking the path up again when saving would put the state into the wrong
    // folder.
    test::swap_as_other_user(zq.dir, "x.bin", test::swap::folder_for_link_to_docs);
    zq.perform([] { send_msg(the_app(), cmd_save_state); }).quit();
    EXPECT_EQ(zq.dir.read("theirs/sub.old/x.bin.zqcfg"), "ZQCF000302");
    EXPECT_FALSE(fs::exists(zq.dir.path("docs/x.bin.zqcfg")));
}

TEST_F(file_state, a_failed_save_is_shown_and_lets_the_user_keep_the_window) {
    open();
    add_label();
    {
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg: No space left"));
    }
    EXPECT_TRUE(zq.press(key_enter).box_says("close anyway ?"));
    // Declining to close keeps the window and its unsaved label, so the quit that follows, with
    // the disk working again, can still save it.
    EXPECT_FALSE(zq.press('n').logged("data.zqcfg: done"));
    zq.quit();
    open();
    EXPECT_TRUE(has_label());
}

TEST_F(file_state, keeps_its_links_when_saved_and_when_the_save_fails) {
    const auto name_entry = [&](std::string_view name) {
        ASSERT_TRUE(page->analyser->set_label(entry, name, LabelKind::function));
        page->analyser->set_dirty();
    };
    leave_state_file();
    const std::string old_state = zq.dir.read("data.zqcfg");
    // A second hard link shows whether the file itself survives. Putting a new file in its place
    // by renaming would give the right content but part the two names, and equivalent() would then
    // be false.
    fs::create_hard_link("data.zqcfg", "second name");
    open();
    name_entry("lost");
    {
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg: No space left"));
    }
    EXPECT_TRUE(zq.press(key_enter).box_says("close anyway ?"));
    EXPECT_EQ(zq.press('y').result().exit_code, 0);
    EXPECT_EQ(zq.dir.read("data.zqcfg"), old_state);
    EXPECT_TRUE(fs::equivalent("data.zqcfg", "second name"));

    open();
    name_entry("kept");
    zq.quit();
    EXPECT_NE(zq.dir.read("data.zqcfg"), old_state);
    EXPECT_TRUE(fs::equivalent("data.zqcfg", "second name"));

    fs::create_directory("elsewhere");
    fs::rename("data.zqcfg", "elsewhere/state");
    // The target is relative to the link's folder, so it still holds when open() renames the link
    // within that folder.
    fs::create_symlink("elsewhere/state", "data.zqcfg");
    open();
    EXPECT_NE(page->analyser->find_symbol_by_name("kept"), nullptr);
    name_entry("linked");
    zq.quit();
    // The link must still be there with its old text, and the file behind it must still be the one
    // that "second name" leads to.
    EXPECT_EQ(fs::read_symlink("data.zqcfg"), "elsewhere/state");
    EXPECT_TRUE(fs::equivalent("elsewhere/state", "second name"));
    open();
    EXPECT_NE(page->analyser->find_symbol_by_name("linked"), nullptr);
}

TEST_F(file_state, behind_a_link_that_leads_nowhere_is_not_saved_and_says_why) {
    open();
    add_label();
    // Made only after open(), so that the save is the first to meet it. Creating the file through
    // the link would make "nowhere", which must not appear.
    fs::create_symlink("nowhere", "data.zqcfg");
    EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg: Link has been severed"));
    zq.press(key_enter).press('y');
    EXPECT_EQ(fs::read_symlink("data.zqcfg"), "nowhere");
    EXPECT_FALSE(fs::exists("nowhere"));
}

TEST_F(file_state, is_never_written_through_a_planted_link_to_another_kind_of_file) {
    open();
    add_label();
    // The target has content without the magic, so the save is refused outright, while a link to
    // an empty file leaves the choice to the user.
    fs::create_symlink(zq.dir.write("victim", "precious"), "data.zqcfg");
    EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg: it is a link to another kind of file, and is left as it is"));
    EXPECT_TRUE(zq.logged("holds no ZQCF file: it is left as it is"));
    zq.press(key_enter).press('y');
    EXPECT_EQ(zq.dir.read("victim"), "precious");
    EXPECT_TRUE(fs::is_symlink("data.zqcfg"));
}

TEST_F(file_state, is_never_written_through_a_link_that_another_user_made) {
    leave_state_file();
    const std::string other_analysis = zq.dir.read("data.zqcfg");
    fs::rename("data.zqcfg", "other.zqcfg");
    fs::create_symlink("other.zqcfg", "data.zqcfg");
    // The link leads to a sound state file, so its owner is the only thing left to object to. The
    // new label below makes sure that a save through the link would show in other.zqcfg.
    test::give_to_other_user(zq.dir.path("data.zqcfg"));
    open();
    ASSERT_TRUE(page->analyser->set_label(entry, "changed", LabelKind::function));
    page->analyser->set_dirty();
    EXPECT_TRUE(zq.press(key_f10).box_says("data.zqcfg: it is a link made by another user, and is left as it is"));
    zq.press(key_enter).press('y');
    EXPECT_EQ(zq.dir.read("other.zqcfg"), other_analysis);
    EXPECT_EQ(fs::read_symlink("data.zqcfg"), "other.zqcfg");
}

} // namespace
} // namespace zq
