/*
 * Tests the system layer against the real host: paths, listings, file times, permissions, finding
 * the program, shell commands and the desktop clipboard. Tests that need files build them in a
 * scratch directory and compare the answers with those of std::filesystem, the stat tool or /proc.
 * Calls that give an error number give 0 on success, and sys_run_command gives something false.
 * Where a command starts others, its shell first writes its process number to a file, which tells
 * the test what session to watch.
 */
#include "sys/command.h"
#include "sys/desktop_clipboard.h"
#include "sys/directory.h"
#include "sys/path.h"
#include "sys/program.h"
#include "sys/refusal.h"
#include "sys/save_target.h"

#include "support/disk_faults.h"
#include "support/environment.h"
#include "support/files.h"
#include "support/processes.h"
#include "support/tools.h"
#include "support/waiting.h"
#include "support/without_proc.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace zq {
namespace {

namespace fs = std::filesystem;

struct host_times {
    std::time_t birth = 0; // 0 where the file system keeps none
    std::time_t change = 0;
};

// Asks the stat tool, so that the expected times don't come from the code under test. Both are
// whole seconds since the epoch.
host_times times_of(const std::string& file) {
    const auto words = test::split_words(test::run_tool({"stat", "--format=%W %Z", file}));
    return {std::stoll(words.at(0)), std::stoll(words.at(1))};
}

std::string content_of(const descriptor& file) {
    byte_vector bytes(file.size());
    file.read_at(0, bytes);
    return {bytes.begin(), bytes.end()};
}

TEST(host, the_full_path_names_the_same_file_when_dot_dot_follows_a_link) {
    const test::scratch_dir dir;
    fs::create_directories(dir.path("far/away"));
    fs::create_directory_symlink("far/away", dir.path("link"));
    // The link leads to far/away, whose parent is far, so the answer is far/x. Dropping "link/.."
    // as text would give x in the scratch directory, another file.
    EXPECT_EQ(sys_full_path(dir.path("link/../x")), fs::canonical(dir.path("far")) / "x");
    // Without a dot-dot the link stays in the path under its own name.
    EXPECT_EQ(sys_full_path(dir.path("./link//x")), dir.path("link/x"));
    EXPECT_EQ(sys_full_path("x"), fs::current_path() / "x");
}

TEST(host, a_listing_follows_links_and_keeps_those_that_dangle) {
    const test::scratch_dir dir;
    dir.write("file", "12345");
    fs::create_symlink("file", dir.path("good"));
    fs::create_symlink("nowhere", dir.path("bad"));

    std::vector<directory_entry> entries;
    ASSERT_EQ(sys_list_directory(entries, dir.path()), 0);
    std::map<std::string, file_status> found;
    for (const directory_entry& entry : entries)
        found[entry.name] = entry.status;
    // The three names made here, and "." and "..".
    EXPECT_EQ(found.size(), 5U);
    // The size is that of the file behind the link, the five bytes of "12345". The dangling link
    // has nothing behind it and is listed as a link.
    EXPECT_EQ(found["good"].size, 5U);
    EXPECT_EQ(found["bad"].type, file_type::link);
    EXPECT_EQ(found[".."].type, file_type::directory);
    EXPECT_EQ(sys_list_directory(entries, dir.path("file")), ENOTDIR);
}

TEST(host, the_creation_time_is_the_birth_where_the_file_system_keeps_one) {
    using namespace std::chrono_literals;
    constexpr auto pause = 50ms;
    const test::scratch_dir dir;
    const std::string file = dir.write("file", "");
    // Changing the status once the clock has gone on moves the change time away from the birth.
    host_times times = times_of(file);
    // As the times are whole seconds, this can take about a second, some twenty rounds of 50 ms.
    // Where no birth is kept, birth is 0 and differs from the change time at once, so the loop
    // doesn't run.
    for (bool writable = false; times.change == times.birth; writable = !writable) {
        std::this_thread::sleep_for(pause);
        fs::permissions(file, writable ? fs::perms::owner_all : fs::perms::owner_read);
        times = times_of(file);
    }
    const std::time_t expected = times.birth != 0 ? times.birth : times.change;

    file_status status;
    ASSERT_EQ(sys_stat_path(status, file), 0);
    EXPECT_EQ(status.creation_time, expected);
    std::vector<directory_entry> entries;
    ASSERT_EQ(sys_list_directory(entries, dir.path()), 0);
    const auto listed = std::ranges::find(entries, "file", &directory_entry::name);
    ASSERT_NE(listed, entries.end());
    EXPECT_EQ(listed->status.creation_time, expected);
}

TEST(host, clearing_read_only_adds_only_the_owners_write_bit_to_the_file_that_was_found) {
    const test::scratch_dir dir;
    const std::string file = dir.write("file", "");
    // Set-group-ID, and read and execute for everyone. Adding the owner's write bit, 0200, gives
    // 02755: group and others gain nothing, and the set-group-ID bit must survive.
    fs::permissions(file, fs::perms{02555});
    save_target target;
    ASSERT_EQ(target.find(file), 0);
    ASSERT_EQ(target.clear_read_only(), 0);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms{02755});

    const std::string other = dir.write("other", "");
    fs::permissions(other, fs::perms{0444});
    // The file is found while it is still a regular file and then gives way to a link of the same
    // name. Following that link would make `other` writable, so the call must refuse, and the mode
    // of `other` is checked as well.
    ASSERT_EQ(target.find(file), 0);
    fs::remove(file);
    fs::create_symlink(other, file);
    EXPECT_EQ(target.clear_read_only(), refused_replaced_file);
    EXPECT_EQ(fs::status(other).permissions(), fs::perms{0444});
}

// Without /proc the host doesn't say where the program is, so the name that started it must: as a shell found it.
TEST(host, the_program_is_found_by_the_name_that_started_it_without_proc) {
    const test::scratch_dir dir;
    fs::create_directories(dir.path("bin/real"));
    fs::create_directories(dir.path("early"));
    fs::permissions(dir.write("bin/real/zq", ""), fs::perms{0755});
    fs::create_symlink("real/zq", dir.path("bin/zq-link"));
    dir.write("early/zq-link", "not executable, so a shell passes it by");
    const std::string real = fs::canonical(dir.path("bin/real/zq"));
    // The search has to get past a directory that doesn't exist and a file that can't be executed
    // before it reaches the link in bin.
    const test::environment_variable path("PATH",
                                          dir.path("missing") + ":" + dir.path("early") + ":" + dir.path("bin"));
    // A name with a slash is taken relative to the current directory, a bare name is searched for
    // in PATH. Links are resolved to the real file, and a name that leads nowhere gives an empty
    // path.
    const std::pair<std::string, std::string> cases[] = {
        {dir.path("bin/zq-link"), real},
        {"./zq-link", real},
        {"real/zq", real},
        {"zq-link", real},
        {"nowhere-on-the-path", ""},
        {"", ""},
    };
    for (const auto& each : cases) {
        const std::string& invoked = each.first;
        const std::string& expected = each.second;
        SCOPED_TRACE(invoked);
        // The comparison runs in the child, so its outcome comes back as the child's answer: 0 for
        // equal, 1 for different.
        EXPECT_EQ(test::run_without_proc([&] {
                      fs::current_path(dir.path("bin")); // only the child's
                      return sys_program_path(invoked) == expected ? 0 : 1;
                  }),
                  0);
    }
    EXPECT_EQ(sys_program_path(""), fs::read_symlink("/proc/self/exe")) << "with /proc, the host says";
}

TEST(host, a_command_gets_no_input_nor_a_fourth_descriptor_and_its_two_outputs_stay_apart) {
    // A child process would inherit this descriptor unless the call keeps it back. The command's
    // listing of its own shell's descriptors would then show a fourth number.
    const descriptor left_open(dup(STDERR_FILENO)); // without close-on-exec
    ASSERT_TRUE(left_open.is_open());
    command_output result;
    // cat would wait here if the command had an input to read from. The exit status 3 still counts
    // as finished, since the command ended by itself.
    ASSERT_FALSE(sys_run_command(result, "cat; echo out; echo err >&2; ls /proc/$$/fd; exit 3", 1000));
    EXPECT_EQ(content_of(result.output), "out\n0\n1\n2\n");
    EXPECT_EQ(content_of(result.errors), "err\n");
    EXPECT_EQ(result.end, command_end::finished);
}

TEST(host, a_command_is_stopped_where_its_output_outgrows_the_limit) {
    constexpr std::uint64_t limit = 8;
    // The limit covers both outputs together: "abc" on the error output leaves 5 of the 8 bytes,
    // so "123456" is kept as "12345". Exactly 8 bytes still count as finished, and the ninth cuts.
    // In the last case the command closes both outputs before it ends, which mustn't be taken for
    // a cut.
    const struct {
        const char* command;
        std::string errors;
        std::string output;
        command_end end;
    } cases[] = {
        {"printf 12345678", "", "12345678", command_end::finished},
        {"printf 123456789", "", "12345678", command_end::cut},
        {"printf abc >&2; printf 123456", "abc", "12345", command_end::cut},
        {"yes", "", "y\ny\ny\ny\n", command_end::cut},
        {"yes | cat >&2", "y\ny\ny\ny\n", "", command_end::cut},
        {"exec >&- 2>&-; sleep 0.1", "", "", command_end::finished},
    };
    for (const auto& each : cases) {
        command_output result;
        ASSERT_FALSE(sys_run_command(result, each.command, limit));
        EXPECT_EQ(content_of(result.errors), each.errors) << each.command;
        EXPECT_EQ(content_of(result.output), each.output) << each.command;
        EXPECT_EQ(result.end, each.end) << each.command;
    }
}

// Ways for what a command starts to leave the shell's process group, but not its session.
const std::vector<std::string> escapes_from_the_group{
    "timeout 1000 sleep 1001",
    "perl -e 'setpgrp; sleep 902'",
    "bash -c 'set -m; sleep 1201 &'",
    // It starts processes all the time, so some are born while the session is being ended.
    "timeout 1000 sh -c 'while :; do true & done'",
};

TEST(host, what_a_command_leaves_in_the_background_lives_until_its_session_is_stopped) {
    const test::scratch_dir dir;
    // $$ is the process number of the command's shell, and the test uses it as the number of the
    // session.
    const std::string note_session = "echo $$ >" + dir.path("session") + "; ";
    struct background {
        std::string command;
        std::function<void(command_output&)> stop;
    };
    const auto stop_it = [](command_output& result) { result.session.stop(); };
    std::vector<background> cases{
        {"sleep 900 >/dev/null 2>&1 &", stop_it},
        // It holds on to the command's outputs, which must not keep the call from returning.
        {"sleep 900 &", [](command_output&) { sys_stop_commands(); }},
    };
    // Each escape is tried both ways: stopped through its own result, and by the call that stops
    // the commands without being given one.
    for (const std::string& escape : escapes_from_the_group) {
        cases.push_back({escape + " >/dev/null 2>&1 &", stop_it});
        cases.push_back({escape + " >/dev/null 2>&1 &", [](command_output&) { sys_stop_commands(); }});
    }
    for (const auto& each : cases) {
        command_output result;
        ASSERT_FALSE(sys_run_command(result, note_session + each.command, 1000));
        const int session = std::stoi(dir.read("session"));
        const test::session_cleanup cleanup(session);
        // The process must have outlived the call. Otherwise the stop below would have nothing to
        // end and the wait would prove nothing.
        EXPECT_FALSE(test::session_has_ended(session)) << each.command;
        each.stop(result);
        test::wait_until([&] { return test::session_has_ended(session); }, "the end of " + each.command);
    }
}

// Leaves the shell's group and moves on as fast as it can: each process starts the next and ends, faster than a
// listing of /proc is read and gone through, so that no listing shows whether it is gone. Every one of them holds the
// lock on `lock`, which is free only once all have ended. It says when it has moved a thousand times.
std::string hopper(const std::string& lock, const std::string& said) {
    // The lock belongs to the open file that the forked processes share, so it lasts until the
    // last of them has closed it. In each round the parent exits and the child goes on, up to 6000
    // times, after which the last one sleeps. The quotes are written q(...) because the script
    // already stands in the shell's single quotes.
    return "perl -e 'setpgrp; open(L, q(>" + lock +
           ")); flock(L, 2); for (1..6000) { exit if fork; $_ == 1000 and "
           "open(F, q(>" +
           said + ")) } sleep 904' >/dev/null 2>&1 &";
}

// Opening the file anew gives a lock of its own, which conflicts with the one the hopping
// processes share. LOCK_NB makes the try return at once, and closing gives up a lock that was won.
// A file that can't be opened counts as not free.
bool is_free(const std::string& lock) {
    const int file = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    const bool free = file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0;
    close(file);
    return free;
}

TEST(host, a_member_that_keeps_starting_another_and_ending_is_caught_when_its_session_is_stopped) {
    const test::scratch_dir dir;
    const std::string note_session = "echo $$ >" + dir.path("session") + "; ";
    const std::function<void(command_output&)> stops[] = {
        [](command_output& result) { result.session.stop(); },
        [](command_output&) { sys_stop_commands(); },
    };
    for (const auto& stop : stops) {
        // The file left by the round before would end the wait below at once, before the new
        // hopper is under way.
        fs::remove(dir.path("hopping"));
        command_output result;
        ASSERT_FALSE(sys_run_command(result, note_session + hopper(dir.path("lock"), dir.path("hopping")), 1000));
        const test::session_cleanup cleanup(std::stoi(dir.read("session")));
        // At the thousandth of 6000 hops the chain is still moving, so the stop meets it in
        // motion.
        test::wait_until([&] { return fs::exists(dir.path("hopping")); }, "the hopping");
        stop(result);
        test::wait_until([&] { return is_free(dir.path("lock")); }, "the end of every hop");
    }
}

TEST(host, a_command_that_its_output_bound_stops_ends_with_all_that_it_started) {
    const test::scratch_dir dir;
    // One line of the echo, nine digits and a newline, already outgrows this.
    constexpr std::uint64_t limit = 8;
    for (const std::string& escape : escapes_from_the_group) {
        // Each echo dies of the closed pipe, and the loop would go on starting another.
        const std::string command = "echo $$ >" + dir.path("session") + "; " + escape +
                                    " & timeout 1000 sh -c 'while :; do /bin/echo 123456789; done'";
        command_output result;
        ASSERT_FALSE(sys_run_command(result, command, limit));
        EXPECT_EQ(result.end, command_end::cut);
        // The number is there even though the command was cut: it is written first, and to a file,
        // so it takes nothing from the limit.
        const int session = std::stoi(dir.read("session"));
        const test::session_cleanup cleanup(session);
        test::wait_until([&] { return test::session_has_ended(session); }, "the end of " + command);
    }
}

TEST(host, a_command_whose_output_cannot_be_kept_is_stopped) {
    const test::disk_fault full_disk(0);
    command_output result;
    // The command would run forever, so the return of this call already shows that it was stopped.
    // The call itself succeeds, and the failure is told in `end` and `error`.
    ASSERT_FALSE(sys_run_command(result, "yes", 1000));
    EXPECT_TRUE(full_disk.happened());
    EXPECT_EQ(result.end, command_end::unkept);
    EXPECT_EQ(result.error, ENOSPC);
}

TEST(host, the_desktop_clipboard_goes_through_its_tool_within_the_limits) {
    const test::scratch_dir dir;
    // A small xclip that keeps the text in a file beside itself: a third argument of -in stores,
    // anything else prints. It calls /bin/cat by its full path because PATH is about to hold
    // nothing but the scratch directory.
    const std::string tool =
        dir.write("xclip", "#!/bin/sh\nif [ $3 = -in ]; then /bin/cat >$0.text; else /bin/cat $0.text; fi\n");
    fs::permissions(tool, fs::perms::owner_all);
    const test::environment_variable path("PATH", dir.path());
    // Wayland seems to be present but its tools aren't on the PATH, so the clipboard has to go
    // through xclip.
    const test::environment_variable wayland("WAYLAND_DISPLAY", "without its tools");
    const test::environment_variable display("DISPLAY", ":0");

    // Nothing has been stored yet, so the tool fails, which must read as no text rather than as an
    // empty one.
    EXPECT_EQ(sys_win_clipboard_read(), std::nullopt);
    EXPECT_TRUE(sys_win_clipboard_write("$(not run)"));
    // One byte over the longest text that is accepted. The refused write must leave the earlier
    // text in place, and that text comes back literally, not expanded by a shell.
    EXPECT_FALSE(sys_win_clipboard_write(std::string(65536, 'x')));
    EXPECT_EQ(sys_win_clipboard_read(), "$(not run)");
    EXPECT_TRUE(sys_win_clipboard_write(std::string(65535, 'x')));
    // Reading has a smaller limit than writing: of the 65535 characters stored, the first 10000
    // come back.
    EXPECT_EQ(sys_win_clipboard_read(), std::string(10000, 'x'));

    fs::remove(tool);
    EXPECT_FALSE(sys_win_clipboard_write("text"));
}

} // namespace
} // namespace zq
