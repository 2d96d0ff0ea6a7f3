/*
 * Runs the built program in a tmux session, where it has a real terminal, signals and child
 * processes. The tests send keys, wait until an expected text is on the screen and then look at
 * cells, exit statuses or processes. Waiting for a text before each next step matters, because the
 * program runs on its own and keys or signals could otherwise come too early. Some tests copy the
 * program into the session's directory to start it with a special environment, a blocked signal or
 * an ignored one.
 */
#include "support/paths.h"
#include "support/processes.h"
#include "support/tmux.h"
#include "support/tools.h"

#include <array>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(real_terminal, shows_the_whole_screen_and_quits) {
    constexpr int blue = 4;
    constexpr int cyan = 6;
    constexpr int light_grey = 7;
    for (const auto& [columns, rows] : {std::pair{80, 25}, {200, 60}}) {
        test::tmux_session tmux(columns, rows);
        tmux.run_zq();
        // This label belongs to the last key of the bottom line, so the screen is taken to be
        // drawn once it appears.
        tmux.wait_for("0quit");
        const auto cells = tmux.cells();
        EXPECT_EQ(cells.at(0).at(columns - 1).background, light_grey);
        // Cells are addressed by row, then column. The bottom line is the key bar, so the window's
        // lower right corner is one row above it.
        EXPECT_EQ(cells.at(rows - 2).at(columns - 1).glyph, "╝");
        EXPECT_EQ(cells.at(rows - 2).at(columns - 1).background, blue);
        EXPECT_EQ(cells.at(rows - 1).at(1).background, cyan);

        tmux.press({"M-w", "s", "C-Right", "Enter"});
        tmux.wait_for("▒▒▒▒▒╔");
        tmux.press({"F10"});
        EXPECT_EQ(tmux.wait_for_exit(), 0);
        EXPECT_TRUE(tmux.dir.read("zq.cfg").starts_with("ZQCP"));
    }
}

TEST(real_terminal, a_message_at_exit_stays_readable) {
    test::tmux_session tmux;
    tmux.dir.write("zq.cfg", "ZQCP000500?");
    test::run_tool({"cp", test::build_path("zq"), tmux.dir.path()});
    tmux.run("./zq");
    EXPECT_EQ(tmux.wait_for_exit(), 1);
    // The newlines around the text require the message to have a line to itself, not mixed with
    // remains of the screen.
    EXPECT_TRUE(tmux.shows("\nplease try to delete it.\n")) << tmux.text();

    // No usable terminal in either case: one has no terminal as input, the other an unknown type.
    // The bad zq.cfg is still there, yet the message is the one about the terminal.
    for (const char* without_terminal : {"./zq </dev/null", "TERM=unheard-of ./zq"}) {
        tmux.run(without_terminal);
        EXPECT_EQ(tmux.wait_for_exit(), 1);
        EXPECT_TRUE(tmux.shows("zq: needs a terminal")) << tmux.text();
    }
}

TEST(real_terminal, a_signal_that_was_ignored_leaves_the_screen_alone) {
    test::tmux_session tmux;
    test::run_tool({"cp", test::build_path("zq"), tmux.dir.path()});
    tmux.run("--ignore-signal=INT ./zq");
    tmux.wait_for("0quit");
    kill(tmux.process_id(), SIGINT);
    tmux.press({"M-h"});
    // The menu's answer proves that the program still runs after the signal; the query then shows
    // that it hasn't left the alternate screen.
    tmux.wait_for("About zq");
    EXPECT_EQ(tmux.query("#{alternate_on}"), "1");
}

TEST(real_terminal, ctrl_c_ends_a_command_with_all_that_it_started_and_keeps_its_output) {
    constexpr std::string_view notice = "running a command - Ctrl+C stops it";
    test::tmux_session tmux;
    // Made beforehand, so that the wait below can read it before the command has written to it.
    tmux.dir.write("child", "");
    tmux.run_zq();
    tmux.press({"M-z"});
    // The quotes keep "so far" out of the typed line, so finding it later means that the command's
    // output was kept. The number of the background sleep goes to "child", and `wait` holds the
    // shell until it is stopped.
    tmux.type("echo so'' far; sleep 900 & echo $! >child; wait\r");
    tmux.wait_until([&] { return !tmux.dir.read("child").empty(); }, "the command");
    tmux.wait_for(notice);
    tmux.wait_until_gone("execute shell command");
    tmux.press({"C-c"});
    tmux.wait_for("so far");
    tmux.wait_for("║zq: Ctrl+C stopped the command");
    tmux.wait_until_gone(notice);
    // The sleep is a child of the shell, so its end shows that more than the shell was stopped.
    tmux.wait_until([&] { return test::has_ended(std::stoi(tmux.dir.read("child"))); },
                    "the end of the command's child");
}

TEST(real_terminal, however_the_program_is_ended_it_first_ends_the_command_with_all_that_it_started) {
    const std::string loop = "while :; do date >> f; sleep 0.2; done";
    // Into a process group of its own, where it says so.
    const std::string escape = "timeout 1000 sh -c 'echo >moved; exec sleep 1001' >/dev/null 2>&1 &";
    enum class ending {
        signal,          // sent to the program: its handler ends the command
        terminal_lost,   // with the hang-up blocked, reading the terminal fails, and then the command is ended
        terminal_closed, // the hang-up or the failing read, whichever the program meets first
        killed,          // outright: only the watcher in the command's session is left to end it
    };
    // Indexed by the values of `ending`, so both must keep the same order.
    constexpr std::array ending_names{"a signal", "the terminal lost", "the terminal closed", "a kill"};
    // Signal 0 stands for a hang-up of the terminal. The commands differ in how hard they are to
    // end: a plain one, one that ignores TERM, HUP and INT, and ones that leave the shell's
    // process group.
    const struct {
        std::string command;
        ending how;
        int signal = 0;
        bool when_it_is_over = false; // rather than while it runs
    } cases[] = {
        {loop, ending::signal, SIGTERM},
        {"sleep 900", ending::signal, SIGINT},
        {"trap '' TERM HUP INT; " + loop, ending::signal, SIGHUP},
        {escape, ending::signal, SIGTERM, true},
        {escape, ending::signal, SIGINT, true},
        {escape, ending::signal, SIGHUP, true},
        {loop, ending::terminal_lost},
        {escape, ending::terminal_lost, 0, true},
        {loop, ending::terminal_closed},
        {escape, ending::terminal_closed, 0, true},
        {loop, ending::killed, SIGKILL},
        {escape, ending::killed, SIGKILL, true},
        {"bash -c 'set -m; sleep 1201 &'; " + escape + " sleep 900", ending::killed, SIGKILL},
    };
    for (const auto& each : cases) {
        const std::string what = each.command + " after " + ending_names.at(static_cast<std::size_t>(each.how)) +
                                 (each.signal != 0 ? " " + std::to_string(each.signal) : "");
        test::tmux_session tmux;
        if (each.how == ending::terminal_lost) {
            test::run_tool({"cp", test::build_path("zq"), tmux.dir.path()});
            tmux.run("--block-signal=HUP ./zq");
            tmux.wait_for("Windows");
        } else {
            tmux.run_zq();
        }
        tmux.press({"M-z"});
        tmux.type(each.command + "\r");
        const int program = tmux.process_id();
        std::vector<int> children;
        // The condition also fills `children`, so the list is known to have an entry when the wait
        // is over.
        tmux.wait_until([&] { return !(children = test::children_of(program)).empty(); }, "the command");
        // "disconnected" appears when the shell has finished, though something that it started may
        // live on.
        tmux.wait_for(each.when_it_is_over ? " disconnected " : "running a command");
        const int session = children.front(); // the shell, which leads it
        // Declared before the checks that can leave the loop body early, so that it is destroyed
        // on those ways out too.
        const test::session_cleanup cleanup(session);
        if (each.command.find(escape) != std::string::npos)
            tmux.wait_until([&] { return std::filesystem::exists(tmux.dir.path("moved")); }, "the move of " + what);
        // The watcher is in the shell's group: stopped, it can't end the session once the program is gone.
        if (each.how != ending::killed)
            ASSERT_EQ(kill(-session, SIGSTOP), 0) << what;
        if (each.signal != 0)
            kill(program, each.signal);
        else
            tmux.hang_up();
        tmux.wait_until([&] { return test::session_has_ended(session); }, "the end of " + what);
        // The shell of the terminal doesn't say how a job ended that SIGINT ended: it drops the rest of the line.
        if (each.signal != 0 && each.signal != SIGINT)
            EXPECT_EQ(tmux.wait_for_exit(), 128 + each.signal) << what;
    }
}

TEST(real_terminal, losing_it_ends_the_program_even_without_a_signal) {
    test::tmux_session tmux;
    test::run_tool({"cp", test::build_path("zq"), tmux.dir.path()});
    // With the hang-up signal blocked, the program can learn of the loss only from the terminal
    // itself.
    tmux.run("--block-signal=HUP ./zq");
    tmux.wait_for("0quit");
    // Asked for before the hang-up, as the wait needs the number after the terminal is gone.
    const int process = tmux.process_id();
    tmux.hang_up();
    tmux.wait_until([&] { return test::has_ended(process); }, "the end of the program");
}

} // namespace
} // namespace zq
