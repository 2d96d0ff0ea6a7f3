/*
 * Ends the program while it is writing a 60 MB text in place and checks what is left on disk.
 * begin_saving opens the file, makes one edit and returns once the file's time stamp moves, so the
 * ending comes while the write is under way. An ending that the program can notice must leave the
 * new text whole and no backup; SIGKILL must leave the old text in a backup beside the file.
 */
#include "support/files.h"
#include "support/processes.h"
#include "support/tmux.h"
#include "support/waiting.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

// The leading dot hides the backup, and the rest of its name varies, so backups() compares only
// this beginning.
constexpr std::string_view backup_mark = ".large.txt.zq-old-";

// Large enough that writing it takes a while, in which an ending can come.
std::string large_text() {
    constexpr std::size_t size = 60'000'000;
    std::string text;
    for (int number = 0; text.size() < size; ++number)
        text += "line " + std::to_string(number) + " of a text that is saved in place\n";
    return text;
}

// Opens the text, types one letter and saves it; answers when the save has begun to write into the file.
void begin_saving(test::tmux_session& tmux, const std::string& path) {
    tmux.run_zq("-t large.txt");
    tmux.wait_for("line 1 of a text");
    tmux.type("X");
    tmux.wait_for("Xline 0");
    // Taken after the edit but before F2, so that a change can only come from the save.
    const auto untouched = fs::last_write_time(path);
    tmux.press({"F2"});
    test::wait_until([&] { return fs::last_write_time(path) != untouched; }, "the save to write into the file");
}

std::vector<std::string> backups(const test::scratch_dir& dir) {
    std::vector<std::string> found;
    for (const std::string& name : dir.names())
        if (name.starts_with(backup_mark))
            found.push_back(name);
    return found;
}

TEST(interrupted_save, an_ending_that_the_program_is_told_of_waits_until_the_file_is_whole) {
    constexpr int terminal_closed = 0;
    const std::string content = large_text();
    for (const int ending : {SIGTERM, terminal_closed}) {
        SCOPED_TRACE(ending);
        test::tmux_session tmux;
        const std::string path = tmux.dir.write("large.txt", content);
        begin_saving(tmux, path);
        // Fetched before the ending, as the wait below needs it when the session may be gone.
        const int program = tmux.process_id();
        ending == terminal_closed ? tmux.hang_up() : static_cast<void>(kill(program, ending));
        // A signal gives an exit status of 128 plus its number, 143 for SIGTERM; after a hang-up
        // no status is asked for.
        if (ending != terminal_closed)
            EXPECT_EQ(tmux.wait_for_exit(), 128 + ending);
        test::wait_until([&] { return test::has_ended(program); }, "the end of the program");
        // Compared inside EXPECT_TRUE so that a failure does not print 60 MB.
        EXPECT_TRUE(tmux.dir.read("large.txt") == "X" + content);
        EXPECT_TRUE(backups(tmux.dir).empty());
    }
}

TEST(interrupted_save, after_a_kill_while_it_writes_the_old_content_waits_beside_the_file) {
    const std::string content = large_text();
    test::tmux_session tmux;
    const std::string path = tmux.dir.write("large.txt", content);
    begin_saving(tmux, path);
    kill(tmux.process_id(), SIGKILL);
    EXPECT_EQ(tmux.wait_for_exit(), 128 + SIGKILL);
    const std::vector<std::string> found = backups(tmux.dir);
    ASSERT_EQ(found.size(), 1U) << "the save had ended before the kill";
    EXPECT_TRUE(tmux.dir.read(found.front()) == content);
    // The backup is readable and writable by its owner alone.
    EXPECT_EQ(fs::status(tmux.dir.path(found.front())).permissions(), fs::perms{0600});
}

} // namespace
} // namespace zq
