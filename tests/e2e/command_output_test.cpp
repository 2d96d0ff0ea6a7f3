/*
 * Types shell commands at the Alt+Z prompt and checks the window that shows their output, from
 * plain results to floods, a full disk and processes left behind. Most expected texts start with
 * ║, the left frame, which pins them to the start of a line and keeps them from matching the
 * command as it was typed. Ctrl+PgUp and Ctrl+PgDn move to the two ends of the output.
 */
#include "core/bytes.h"
#include "support/app/scenario.h"
#include "support/environment.h"
#include "support/processes.h"
#include "support/small_file_system.h"
#include "support/waiting.h"

namespace zq {
namespace {

constexpr const char* too_much_note =
    "zq: the command was stopped after 16 MiB of output; all that it wrote after that is left out";

TEST(command_output, shows_the_errors_before_the_output_and_takes_no_typing) {
    test::scenario zq;
    zq.start().press(key_alt_z).type("expr 40 + 2; expr 70 + 7 >&2\n").type("xyz\n");
    // The 42 is written first, yet it has to stand one row below the 77 from the error stream.
    EXPECT_EQ(zq.screen().find("║42").value().y, zq.screen().find("║77").value().y + 1);
    EXPECT_TRUE(zq.shows(" disconnected "));
    EXPECT_TRUE(zq.lacks("xyz"));
}

TEST(command_output, keeps_the_start_of_too_much_and_says_what_is_left_out) {
    test::scenario zq({200, 25});
    zq.start().press(key_alt_z).type("echo first >&2; yes | head -c 40000000\n");
    EXPECT_TRUE(zq.shows(std::string("║") + too_much_note));
    EXPECT_TRUE(zq.logged(too_much_note));
    EXPECT_TRUE(zq.shows("║y "));
    EXPECT_TRUE(zq.press(key_ctrl_pgup).shows("║first"));
}

TEST(command_output, shows_control_bytes_broken_utf8_and_a_huge_line_as_data) {
    test::scenario zq;
    // A byte becomes one character here: escape turns into ←, 1 into ☺ and the carriage return
    // into ♪. The bytes 342 202 begin a three-byte UTF-8 character that is never finished, so they
    // show as Γ and é.
    zq.start().press(key_alt_z).type(
        "printf '\\033[2J\\001\\377\\342\\202\\r|\\n'; head -c 100000000 /dev/zero | tr '\\0' x\n");
    EXPECT_TRUE(zq.press(key_ctrl_pgup).shows("║←[2J☺ Γé♪|"));
    EXPECT_TRUE(zq.shows("║" + std::string(78, 'x') + "▒"));
    EXPECT_TRUE(zq.press(key_ctrl_pgdn).shows("║zq: the command was stopped after 16 MiB of output"));
}

// What seq(1) writes, cut after `size` bytes.
std::string counting(std::size_t size) {
    std::string numbers;
    // The loop may overshoot by part of a line, and the resize cuts that off: for size 5 it ends
    // after 1, 2 and 3 with six bytes, of which the last line break goes.
    for (int n = 1; numbers.size() < size; ++n)
        numbers += std::to_string(n) + '\n';
    numbers.resize(size);
    return numbers;
}

TEST(command_output, on_a_small_temporary_folder_shows_what_was_kept_and_what_stopped_it) {
    const std::string first = "first\n";
    // Both streams share the 16 MiB: the 6 bytes of "first" and its line break leave 16777210 for
    // the numbers. These end within a line, 2236039 being the last whole one and 22 the piece of
    // the next.
    const std::string kept = counting(16 * bytes_per_mib - first.size());
    const std::size_t last_line_end = kept.rfind('\n');
    const std::size_t last_line_start = kept.rfind('\n', last_line_end - 1) + 1;
    const std::string last_whole_line = kept.substr(last_line_start, last_line_end - last_line_start);
    const struct {
        std::uint64_t folder_size;
        std::string note;
    } cases[] = {
        {20 * bytes_per_mib, too_much_note},
        {bytes_per_mib, "zq: the command was stopped, as its output couldn't be kept: No space left on device"},
    };
    for (const auto& each : cases) {
        const test::small_file_system folder(each.folder_size);
        // Declared before the scenario, the folder and the variable are in place when the program
        // starts, and outlive it.
        const test::environment_variable temporary_files("TMPDIR", folder.path());
        test::scenario zq({200, 25});
        zq.start().press(key_alt_z).type("echo first >&2; seq 3000000\n");
        EXPECT_TRUE(zq.lacks(" error ")) << each.folder_size;
        // This has to be an assertion, as the position of the note is dereferenced next.
        ASSERT_TRUE(zq.shows("║" + each.note)) << each.folder_size;
        const int note_row = zq.screen().find("║" + each.note)->y;
        if (each.note == too_much_note) // then all of the 16 MiB is there, and the last line is cut
            EXPECT_EQ(zq.screen().find("║" + last_whole_line + " ")->y, note_row - 2);
        zq.press(key_ctrl_pgup);
        EXPECT_EQ(zq.screen().find("║1 ")->y, zq.screen().find("║first ")->y + 1) << each.folder_size;
    }
}

TEST(command_output, says_why_a_command_could_not_start) {
    test::scenario zq;
    const test::environment_variable temporary_files("TMPDIR", zq.dir.path("gone"));
    zq.start().press(key_alt_z).type("true\n");
    EXPECT_TRUE(zq.box_says("couldn't create child-process: no temporary file for its output in " +
                            zq.dir.path("gone") + ": No such file or directory"));
}

TEST(command_output, what_a_command_left_running_ends_with_its_window_and_with_the_program) {
    // Started in the background, each of these is in a process group of its own, and only the session is left to tell
    // that they belong to the command.
    const std::string escapes[] = {
        "sleep 900 >/dev/null 2>&1 &",
        "perl -e 'setpgrp; sleep 902' >/dev/null 2>&1 &",
        "timeout 1000 sleep 1001 >/dev/null 2>&1 &",
        "bash -c 'set -m; sleep 1201 &' >/dev/null 2>&1",
    };
    for (const key_code ending : {key_alt_f3, key_f10}) {
        for (const std::string& escape : escapes) {
            test::scenario zq;
            // The shell writes down its own process id, which the test then uses as the id of the
            // session.
            zq.start().press(key_alt_z).type("echo $$ >session; " + escape + "\n");
            ASSERT_TRUE(zq.shows(" disconnected "));
            const int session = std::stoi(zq.dir.read("session"));
            const test::session_cleanup cleanup(session);
            // Shows that something did outlive the command; without this, a process that never got
            // going would pass the wait below.
            EXPECT_FALSE(test::session_has_ended(session)) << escape;
            zq.press(ending);
            test::wait_until([&] { return test::session_has_ended(session); }, "the end of " + escape);
        }
    }
}

} // namespace
} // namespace zq
