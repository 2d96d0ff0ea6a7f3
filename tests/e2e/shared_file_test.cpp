// A file that other windows or programs change while it is open.

#include "support/app/scenario.h"
#include "support/bound_by_permissions.h"
#include "support/growing_file.h"
#include "support/swapped_file.h"

#include <filesystem>

namespace zq {
namespace {

namespace fs = std::filesystem;

// Asked when a save finds the file changed by someone else; y overwrites it, n leaves both the
// file and the unsaved edits as they are.
constexpr std::string_view question = "has been changed on disk meanwhile, save anyway ?";

// Opens "data" in one or two windows, changes it behind their back and checks what a save then
// asks, refuses or writes. A test changes the content in place with zq.dir.write, or puts another
// file under the name with replace_by; the program answers the two differently.
class a_shared_file : public testing::Test {
protected:
    // The windows are numbered from 2 on. The file is old, so that any write changes its time.
    test::scenario& open(std::string_view content, std::vector<std::string> arguments) {
        fs::last_write_time(zq.dir.write("data", content), fs::file_time_type::clock::now() - std::chrono::hours(1));
        return zq.start(std::move(arguments));
    }
    // The rename puts a different file under the name, while the one that the program has opened
    // lives on without a name.
    void replace_by(std::string_view content) const { fs::rename(zq.dir.write("new", content), zq.dir.path("data")); }
    std::string on_disk() const { return zq.dir.read("data"); }

    test::scenario zq;
};

TEST_F(a_shared_file, a_text_asks_before_it_overwrites_a_patch) {
    // The text is window 2 and the bytes are window 3. The patch turns the first byte into 31h,
    // the digit 1, and is saved while the text window still holds "abc".
    open("abc", {"-t", "data", "-b", "data"}).press({key_alt_3, key_f4}).type("31").press({key_f2, key_alt_2});
    EXPECT_TRUE(zq.type("x").press(key_f2).box_says(question));
    // Quitting asks whether to save, and y leads to the same question as F2. The n there calls off
    // the quitting too, or the x would be lost.
    zq.type("n").press(key_f10).type("yn");
    ASSERT_TRUE(zq.running());
    EXPECT_EQ(on_disk(), "1bc");

    // The text is written whole, so the patch of the other window is gone.
    zq.press(key_f2).type("y");
    EXPECT_EQ(on_disk(), "xabc");
    zq.type("z").press(key_f2);
    EXPECT_EQ(on_disk(), "xzabc") << "its own save is no reason to ask";
}

// Such as a log: what is copied aside for the time of the save could put back neither the old content nor the new.
// The other program writes only when it is given a turn, which a busy machine may not give it during one save, so a
// save that it didn't disturb is tried again from the start.
TEST_F(a_shared_file, a_text_is_not_saved_while_another_program_writes_to_the_file) {
    constexpr std::size_t size = 4'000'000;
    constexpr int attempts = 20;
    std::string text;
    while (text.size() < size)
        text += "a line of a log that another program writes to\n";
    for (int attempt = 0; attempt < attempts; ++attempt) {
        open(text, {"-t", "data"}).type("x");
        bool refused = false;
        {
            // The braces end the life of log before the file is read back or written anew for
            // another attempt.
            const test::growing_file log(zq.dir.path("data"));
            EXPECT_TRUE(zq.press(key_f2).box_says(question));
            refused = zq.type("y").box_says("couldn't write backup file - file not saved. (o=");
        }
        if (!refused) {
            zq.quit();
            // Left in place, it would spoil the check below that the folder holds nothing but
            // "data".
            fs::remove(zq.dir.path("zq.cfg")); // the settings that quitting saved
            continue;
        }
        const std::string now = on_disk();
        // The old text has to be there unharmed, with nothing behind it but the plus signs of the
        // other program; the x typed into the window must not have reached the file.
        EXPECT_TRUE(now.starts_with(text) && now.find_first_not_of('+', text.size()) == std::string::npos);
        // A backup begun and given up must not stay behind.
        EXPECT_EQ(zq.dir.names(), std::vector<std::string>{"data"});
        // The refused save leaves the text marked as modified, so that quitting still asks about
        // it.
        EXPECT_TRUE(zq.press(key_enter).press(key_f10).box_says("has been modified"));
        return;
    }
    // If no save was disturbed, nothing has been tested, which counts as a failure.
    FAIL() << "the file grew during none of " << attempts << " saves";
}

TEST_F(a_shared_file, a_text_is_never_saved_into_a_file_that_has_lost_its_name) {
    for (const bool removed : {false, true}) {
        open("abc", {"-t", "data"}).type("x");
        replace_by("def");
        // The new file is removed as well, so that the name leads nowhere.
        if (removed)
            fs::remove(zq.dir.path("data"));
        EXPECT_TRUE(zq.press(key_f2).box_says("it has been removed or replaced on disk"));
        // The refused save neither touches the file that took the name nor creates one where there
        // is none.
        EXPECT_EQ(fs::exists(zq.dir.path("data")) ? on_disk() : "", removed ? "" : "def");

        // Saving under the old name is allowed when chosen explicitly. The y confirms overwriting,
        // which is asked about just when a file has that name.
        zq.press(key_enter).menu('f', 'a').type(removed ? "data\n" : "data\ny");
        EXPECT_EQ(on_disk(), "xabc");
        zq.quit();
    }
}

TEST_F(a_shared_file, a_patch_asks_when_its_bytes_may_have_moved) {
    const std::string far(0x4000, '.');
    open(far, {"-t", "data", "-b", "data"}).press({key_alt_3, key_f4}).type("31");
    // The x goes in behind the first byte, far from the patch, but it makes the file one byte
    // longer. Bytes may have moved then, so the patch asks, unlike in the next test, where the
    // size stays the same.
    zq.press({key_alt_2, key_ctrl_pgdn}).type("x").press({key_f2, key_alt_3});
    EXPECT_TRUE(zq.press(key_f2).box_says(question));
    EXPECT_TRUE(zq.type("n").shows("|1..."));
    EXPECT_EQ(on_disk().front(), '.');

    zq.press(key_f2).type("y");
    EXPECT_EQ(on_disk().front(), '1');
    // The view has taken on the new size: 4001h bytes, the last of them at 4000h.
    EXPECT_TRUE(zq.press(key_ctrl_pgdn).shows("00004000 2e "));
}

TEST_F(a_shared_file, a_patch_asks_about_changes_near_it_and_not_about_those_far_away) {
    std::string content(0x4000, '.');
    open(content, {"data"}).press(key_f4).type("31");
    // Changes the last byte, 16 KiB from the patch, and keeps the size. The save has to leave this
    // f in the file, so it can't write back all that was read before.
    content.back() = 'f';
    zq.dir.write("data", content);
    EXPECT_TRUE(zq.press(key_f2).lacks("confirmation"));
    EXPECT_EQ(on_disk(), "1" + content.substr(1));

    // Goes on at the second byte, as the cursor moved there after 31. The other program then
    // changes that very byte.
    zq.type("32");
    content[1] = 'n';
    zq.dir.write("data", content);
    EXPECT_TRUE(zq.press(key_f2).box_says(question));
}

TEST_F(a_shared_file, a_patch_is_never_saved_into_a_file_that_has_lost_its_name) {
    for (const bool removed : {false, true}) {
        open("abc", {"data"}).press(key_f4).type("31");
        replace_by("other");
        if (removed)
            fs::remove(zq.dir.path("data"));
        // The y agrees to save on the way out. As that fails, the program has to keep running, or
        // the patch would be lost.
        EXPECT_TRUE(zq.press(key_f10).type("y").box_says("it has been removed or replaced on disk"));
        ASSERT_TRUE(zq.press(key_enter).running());

        zq.menu('f', 'a').type(removed ? "data\n" : "data\ny");
        // The b and c come from the file that was opened, which can still be read without its
        // name, and not from "other".
        EXPECT_EQ(on_disk(), "1bc");
        zq.quit();
    }
}

TEST_F(a_shared_file, save_as_fails_rather_than_drop_the_edits_behind_what_has_been_cut_off) {
    // The patch lies at 3ff0h. With the file cut to two bytes, a copy has no place for it, so the
    // whole operation fails, the patch stays in the window and no partial copy remains.
    open(std::string(0x4000, '.'), {"data"}).press({key_ctrl_pgdn, key_f4}).type("31");
    fs::resize_file(zq.dir.path("data"), 2);
    EXPECT_TRUE(zq.menu('f', 'a').type("copy\n").box_says("error saving file"));
    EXPECT_TRUE(zq.press(key_enter).shows("00003ff0 31 2e"));
    EXPECT_FALSE(fs::exists(zq.dir.path("copy")));
}

TEST_F(a_shared_file, the_hex_view_follows_a_new_size_and_keeps_its_cursor) {
    // The hex cursor is put on offset 1 before the file grows, first through the text window and
    // then from outside.
    open("abc", {"-t", "data", "-b", "data"}).press({key_alt_3, key_right, key_alt_2}).type("x").press(key_f2);
    EXPECT_TRUE(zq.press(key_alt_3).shows("|xabc "));
    zq.dir.write("data", "longer");
    EXPECT_TRUE(zq.press(key_f4).shows("|longer "));
    EXPECT_TRUE(zq.shows(" edit 1h/1 "));
}

TEST_F(a_shared_file, what_is_left_after_it_shrank_in_edit_mode_can_still_be_patched) {
    open("abcd", {"data"}).press(key_f4);
    fs::resize_file(zq.dir.path("data"), 2);
    // Three bytes are typed but two are left: 31 and 32 are taken, while the third finds no byte
    // to change. Nor does the save make the file longer again.
    EXPECT_TRUE(zq.type("313233").shows("31 32 ?? ??"));
    EXPECT_TRUE(zq.press(key_f2).box_says(question));
    zq.type("y");
    EXPECT_EQ(on_disk(), "12");
}

// Another user, who may write into the folder that holds the file, swaps what lies under its name after it has been
// opened, directly or through the user's own link.
TEST(a_file_in_another_users_folder, is_edited_and_saved_only_where_it_was_opened) {
    const std::string content(32, 'A');
    for (const bool as_text : {false, true}) {
        for (const bool through_link : {false, true}) {
            for (const test::swap way : test::every_swap) {
                SCOPED_TRACE(testing::Message() << test::name_of(way) << (as_text ? ", text" : ", binary")
                                                << (through_link ? ", through a link" : ""));
                // A new scenario for each combination, as the swap rearranges the folders.
                test::scenario zq;
                std::string name = test::make_file_in_other_users_folder(zq.dir, "x.bin", content);
                if (through_link) {
                    fs::create_symlink(name, zq.dir.path("mine"));
                    name = "mine";
                }
                zq.start(as_text ? std::vector<std::string>{"-t", name} : std::vector<std::string>{name});
                test::swap_as_other_user(zq.dir, "x.bin", way);

                // In this case the folder is renamed and the opened file moves along with it, to
                // sub.old, so saving goes on there. In the others the name no longer leads to the
                // opened file, and the edit must be refused.
                const bool is_still_there = way == test::swap::folder_for_link_to_docs;
                if (as_text) {
                    zq.type("ZZZ").press(key_f2);
                    EXPECT_TRUE(is_still_there ? zq.lacks("error") : zq.box_says("removed or replaced on disk"));
                } else {
                    zq.press(key_f4);
                    // The binary view notices the swap on entering edit mode, the text not before
                    // it is saved.
                    EXPECT_TRUE(is_still_there ? zq.lacks("error")
                                               : zq.box_says("has been replaced on disk since it was opened"));
                    zq.press(key_enter).type("5a5a5a").press(key_f2);
                }
                if (is_still_there)
                    EXPECT_EQ(zq.dir.read("theirs/sub.old/x.bin"), "ZZZ" + content.substr(as_text ? 0 : 3));
                // Whatever the way, the files that the swapped name could lead to keep their
                // content.
                EXPECT_EQ(zq.dir.read("victim"), test::victim_content);
                EXPECT_EQ(zq.dir.read("docs/x.bin"), test::docs_content);
            }
        }
    }
}

// The question whether to lift a read-only attribute waits for the user, and meanwhile another user can swap the file
// for a link to one of the user's read-only files.
TEST(a_read_only_file_in_another_users_folder, is_made_writable_only_where_it_was_opened) {
    constexpr auto read_only = fs::perms{0400};
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped for a link while asking" : "left alone");
        test::scenario zq;
        const std::string name = test::make_file_in_other_users_folder(zq.dir, "x.bin", std::string(32, 'A'));
        fs::permissions(name, read_only);
        fs::permissions(zq.dir.path("victim"), read_only);
        // The result tells which step failed: 1 for a missing question, 2 for a swap that went
        // unnoticed, 3 for an error in saving, and 0 for none.
        const int failed = test::run_bound_by_permissions([&] {
            if (!zq.start({name}).press(key_f4).box_says("read-only file. Change attribute ?"))
                return 1;
            // The swap falls between the question and its answer, so what was checked before
            // asking no longer holds when the y arrives.
            if (swapped)
                test::swap_as_other_user(zq.dir, "x.bin", test::swap::file_for_link_to_victim);
            zq.type("y");
            if (swapped)
                return zq.box_says("has been replaced on disk since it was opened") ? 0 : 2;
            zq.type("5a5a5a").press(key_f2);
            return zq.lacks("error") ? 0 : 3;
        });
        EXPECT_EQ(failed, 0);
        EXPECT_EQ(fs::status(zq.dir.path("victim")).permissions(), read_only);
        EXPECT_EQ(zq.dir.read("victim"), test::victim_content);
        if (!swapped) {
            // Lifting the attribute adds the owner's right to write and nothing else: 0400 becomes
            // 0600.
            EXPECT_EQ(fs::status(name).permissions(), read_only | fs::perms::owner_write);
            EXPECT_EQ(zq.dir.read("theirs/sub/x.bin"), "ZZZ" + std::string(29, 'A'));
        }
    }
}

} // namespace
} // namespace zq
