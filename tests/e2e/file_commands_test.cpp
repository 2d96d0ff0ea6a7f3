/*
 * Drives the whole program through key presses and menus to check how files are opened, edited,
 * resized, saved and closed. The tests share a scenario that starts the program and owns a scratch
 * directory, and they look at the screen, the log, the open windows and the bytes on disk. A
 * typical test calls start_editing(), presses the keys of a command, answers the box that comes up
 * and then reads the file back. Where a failure cannot be had by keys alone, a disk_fault is armed
 * or a function is run inside the program with perform().
 */
#include "app/application.h"
#include "app/files/file_window.h"
#include "app/files/open_file.h"
#include "core/streams/disk_file.h"
#include "core/streams/memory_file.h"
#include "sys/path.h"
#include "ui/commands.h"
#include "ui/widgets/list_box.h"

#include "support/app/scenario.h"
#include "support/disk_faults.h"

#include <filesystem>
#include <sys/stat.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

class file_commands : public testing::Test {
protected:
    // Leaves the file "data" open with its first byte changed, so that it reads "zbc".
    void start_editing() {
        zq.dir.write("data", "abc");
        // In the hex view the digits 7a make one byte, 'z', and leave the cursor on the second
        // byte.
        zq.start({"data"}).press(key_f4).type("7a");
    }

    void save_as(const std::string& name) { zq.menu('f', 'a').type(name + "\n"); }

    // Gives 1 while no file is open, so a test expects 1 after a refused or closed file and 2 with
    // one file window.
    static std::size_t window_count() { return the_app().windows().entries().size(); }

    test::scenario zq;
};

TEST_F(file_commands, the_mode_is_detected_from_the_first_bytes) {
    // The cases come in pairs around a limit. A NUL as byte 128 makes the file binary, but as byte
    // 129 it is not looked at. Of 127 bytes, 64 control characters are the larger half and mean
    // binary, while 63 still mean text.
    const std::pair<std::string, file_open_mode> cases[] = {
        {"", file_open_mode::text},
        {std::string(127, 'a') + '\0', file_open_mode::binary},
        {std::string(128, 'a') + '\0', file_open_mode::text},
        {std::string(9, '\xaa'), file_open_mode::binary},
        {std::string(9, '\xa9'), file_open_mode::text},
        {std::string(63, 'a') + std::string(64, '\1'), file_open_mode::binary},
        {std::string(64, 'a') + std::string(63, '\1'), file_open_mode::text},
    };
    for (const auto& [content, mode] : cases)
        EXPECT_EQ(detect_file_mode(zq.dir.write("file", content)), mode) << testing::PrintToString(content);
}

TEST_F(file_commands, what_is_no_regular_file_is_refused_for_its_real_reason_and_never_waited_for) {
    ASSERT_EQ(mkfifo("fifo", 0600), 0);
    const std::pair<std::string, std::string> cases[] = {
        {"fifo", "it is a FIFO; only regular files and block devices can be opened"},
        {"/dev/zero", "it is a character device; only regular files and block devices can be opened"},
        {".", "Is a directory"},
    };
    for (const auto& [name, reason] : cases) {
        // Each name is tried with -a, with -t and bare, as every way of opening has to refuse it.
        // Opening a FIFO for reading normally blocks until a writer comes, so a mistake here would
        // hang the test.
        zq.start({"-a", name, "-t", name, name});
        EXPECT_TRUE(zq.logged("error loading file " + sys_full_path(name) + ": " + reason + "\n"));
        EXPECT_FALSE(zq.logged("not regular"));
        EXPECT_FALSE(zq.logged("Write-access"));
        EXPECT_EQ(window_count(), 1U);
        zq.quit();
    }
    EXPECT_TRUE(zq.start({"gone"}).logged("error loading file " + zq.dir.path("gone") + ": No such file"));
    EXPECT_EQ(window_count(), 1U);
}

TEST_F(file_commands, a_file_that_cannot_be_opened_brings_up_the_log) {
    zq.start({zq.dir.write("data", "abc")}).press(key_f3).type("gone\n");
    EXPECT_TRUE(zq.shows("gone: No such file"));
}

TEST_F(file_commands, any_name_opens_that_very_file) {
    // The path is over 400 bytes long, and the name holds a backslash, a percent sign, an escape
    // character and a non-ASCII letter, so cutting, formatting or converting it would miss the
    // file.
    const std::string directory = std::string(200, 'd') + "/" + std::string(200, 'e');
    fs::create_directories(directory);
    zq.dir.write(directory + "/c:\\%s\033ä", "found");
    EXPECT_TRUE(zq.start({directory + "/c:\\%s\033ä"}).shows("66 6f 75 6e"));
}

TEST_F(file_commands, a_read_only_file_is_made_writable_only_on_request) {
    zq.dir.write("data", "abc");
    fs::permissions("data", fs::perms{0555});
    zq.start();

    // The superuser is never refused, so the refusal is staged.
    const auto file = make<zq_file>("data", access_mode::read);
    file->set_error(system_error(EACCES));
    bool retry = true;
    // The handler returns whether the failed operation is to be tried again. It runs inside the
    // program and waits in its box for an answer, so retry is only meaningful after the key press.
    const auto refuse = [&] { retry = stream_error_handler(*file); };

    EXPECT_TRUE(zq.perform(refuse).box_says("data: stream error (Permission denied), seems to be a (DOS) read-only"));
    zq.press('n');
    EXPECT_FALSE(retry);
    EXPECT_EQ(fs::status("data").permissions(), fs::perms{0555});

    zq.perform(refuse).press('y');
    EXPECT_TRUE(retry);
    // Only the owner's write bit is added: 0555 becomes 0755.
    EXPECT_EQ(fs::status("data").permissions(), fs::perms{0755});

    // The file is writable by now, so the same error can't come from its mode: there is no
    // question and no retry.
    EXPECT_TRUE(zq.perform(refuse).lacks("stream error"));
    EXPECT_FALSE(retry);
}

TEST_F(file_commands, backspace_walks_back_through_the_states_of_views_that_still_exist) {
    struct remembering_view : zq_view {
        void handle_msg(view_msg& msg) override {
            if (msg.msg == msg_restore_view_state)
                restored.push_back(msg.data1.object<zq_listbox_vstate>()->cursor_entry);
        }
        std::vector<int> restored;
    };
    zq.start({zq.dir.write("data", "abc")});
    zq_window& window = *the_app().windows().current_window();
    auto& kept = window.add<remembering_view>(bounds{}, view_option::selectable);
    auto& closed = window.add<remembering_view>(bounds{}, view_option::selectable);
    // Pushes state 1 for kept, 2 for closed and 3 for kept. Removing closed takes state 2 out of
    // the history, so going back gives 3 and then 1, and the two spare key presses must do no
    // harm.
    for (int state = 1; zq_view * view : {&kept, &closed, &kept})
        send_msg(the_app(), msg_push_view_state, make<zq_listbox_vstate>(0, state++), view);
    window.remove(closed);

    zq.press(key_backspace, 4);
    EXPECT_EQ(kept.restored, (std::vector{3, 1}));
    EXPECT_TRUE(kept.has_focus());
}

TEST_F(file_commands, closing_a_modified_file_asks_first) {
    start_editing();
    EXPECT_TRUE(zq.press(key_f10).box_says("file " + zq.dir.path("data") + " has been modified, save ?"));
    EXPECT_FALSE(zq.press(key_esc).logged("terminating"));
    zq.press({key_ctrl_w, 'n'});
    EXPECT_EQ(window_count(), 1U);
    EXPECT_EQ(zq.dir.read("data"), "abc");
    zq.quit();

    start_editing();
    EXPECT_EQ(zq.press({key_alt_1, key_f10, 'y'}).result().exit_code, 0);
    EXPECT_EQ(zq.dir.read("data"), "zbc");
}

TEST_F(file_commands, a_failed_save_stops_the_quit_and_keeps_the_edits) {
    start_editing();
    {
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press({key_f10, 'y'}).box_says("No space left"));
    }
    EXPECT_TRUE(zq.press(key_enter).shows("7a 62 63"));
    EXPECT_EQ(zq.dir.read("data"), "abc");
    zq.press(key_f2).quit();
    EXPECT_EQ(zq.dir.read("data"), "zbc");
}

TEST_F(file_commands, a_resize_that_fails_is_shown) {
    const auto fixed = make<zq_memmap_file>(bytes_of("abc"));
    const auto resize = [&](msg_id command, int size) {
        // The callback can still be waiting in the error box when resize() has returned, so
        // command and size are captured as copies. The 'y' answers the question that comes before
        // the attempt.
        zq.perform([&, command, size] { send_msg(the_app(), command, fixed.get(), size); }).press('y');
    };
    zq.start();
    resize(cmd_truncate_file, 1);
    EXPECT_TRUE(zq.box_says("couldn't truncate file at offset 00000001/1: "));
    zq.press(key_enter);
    resize(cmd_extend_file, 16);
    EXPECT_TRUE(zq.box_says("couldn't extend file to offset 00000010/16: "));
    zq.press(key_enter);
}

// The question comes only where the answer can be carried out.
TEST_F(file_commands, what_would_fail_anyway_is_not_asked_about) {
    fs::create_directory("folder");
    fs::create_symlink("folder", "folder_link");
    start_editing();
    save_as("folder_link");
    EXPECT_TRUE(zq.box_says("folder_link: Is a directory"));
    EXPECT_TRUE(zq.lacks("Overwrite"));
    zq.press(key_enter);

    // 8 GiB less 16 bytes, which the file refuses as too large. Being constexpr, it can be used in
    // the lambda without a capture.
    constexpr file_offset too_large = 0x1FFFFFFF0;
    zq.perform([] {
        zq_streamfile& file = dynamic_cast<zq_file_window&>(*the_app().windows().current_window()).file();
        send_msg(the_app(), cmd_extend_file, &file, too_large);
    });
    EXPECT_TRUE(zq.box_says("couldn't extend file to offset 1fffffff0/8589934576: File too large"));
    EXPECT_TRUE(zq.lacks("really extend"));
}

TEST_F(file_commands, save_as_moves_the_window_to_the_new_file) {
    start_editing();
    save_as("copy");
    EXPECT_TRUE(zq.shows(zq.dir.path("copy")));
    EXPECT_EQ(zq.dir.read("copy"), "zbc");
    // The cursor is on the second byte, so 79 turns "zbc" into "zyc". F2 has to write that to the
    // copy, as the window no longer belongs to "data".
    zq.type("79").press(key_f2).quit();
    EXPECT_EQ(zq.dir.read("copy"), "zyc");
    EXPECT_EQ(zq.dir.read("data"), "abc");
}

TEST_F(file_commands, save_as_onto_the_file_itself_keeps_its_content) {
    zq.dir.write("data", "");
    fs::create_hard_link("data", "hard");
    fs::create_symlink("data", "soft");
    // All three names lead to the file being edited. A save that emptied its target before reading
    // the source would lose the content.
    for (const char* name : {"data", "hard", "soft"}) {
        start_editing();
        save_as(name);
        EXPECT_TRUE(zq.box_says("already exists. Overwrite ?"));
        zq.press('y').quit();
        EXPECT_EQ(zq.dir.read("data"), "zbc") << name;
    }
    EXPECT_TRUE(fs::is_symlink("soft"));
}

TEST_F(file_commands, a_failed_save_as_is_shown_and_leaves_the_window_as_it_was) {
    start_editing();
    zq.dir.write("other", "precious");
    save_as("other");
    {
        const test::disk_fault fault(0);
        EXPECT_TRUE(zq.press('y').box_says("other: No space left"));
    }
    EXPECT_EQ(zq.dir.read("other"), "precious");
    // The window must still stand for "data" and count as modified, or closing it would drop the
    // edit without a question.
    EXPECT_TRUE(zq.press({key_enter, key_ctrl_w}).box_says(zq.dir.path("data") + " has been modified"));
}

TEST_F(file_commands, an_untitled_file_closes_only_once_it_has_been_saved) {
    zq.start().menu('f', 'n').press({key_down, key_enter});
    EXPECT_TRUE(zq.press(key_ctrl_w).box_says("file Untitled has been modified, save ?"));
    // 'y' asks for a name, as the file has none yet. Esc there cancels the closing too, so the
    // window stays.
    zq.press({'y', key_esc});
    EXPECT_EQ(window_count(), 2U);
    zq.press({key_ctrl_w, 'y'}).type("new\n");
    EXPECT_EQ(window_count(), 1U);
    EXPECT_TRUE(fs::exists("new"));
}

} // namespace
} // namespace zq
