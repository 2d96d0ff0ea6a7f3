#include "core/fatal.h"
#include "core/out_of_memory.h"
#include "sys/command.h"

#include "support/files.h"
#include "support/processes.h"
#include "support/waiting.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>

namespace zq {
namespace {

// Leaves processes running in the shell's process group and out of it, then holds that group stopped. The watcher
// that ends the session once the program is gone is in that group, so only the program itself, before it goes, can
// end the session now. Answers whether all of that worked.
bool leave_a_command_running(const test::scratch_dir& dir, command_output& result) {
    const std::string command = "echo $$ >" + dir.path("session") + "; sleep 900 >/dev/null 2>&1 & " +
                                "timeout 1000 sh -c 'echo >" + dir.path("moved") +
                                "; exec sleep 1001' >/dev/null 2>&1 &";
    if (sys_run_command(result, command, 1))
        return false;
    test::wait_until([&] { return std::filesystem::exists(dir.path("moved")); }, "the move to a group of its own");
    return kill(-std::stoi(dir.read("session")), SIGSTOP) == 0;
}

void expect_the_session_to_end(const test::scratch_dir& dir) {
    const int session = std::stoi(dir.read("session"));
    const test::session_cleanup cleanup(session);
    test::wait_until([&] { return test::session_has_ended(session); }, "the end of the command's session");
}

TEST(fatal_error, first_ends_what_commands_left_running) {
    const test::scratch_dir dir;
    EXPECT_EXIT(
        {
            command_output result;
            if (leave_a_command_running(dir, result))
                check_invariant(false, "the command is over");
        },
        testing::ExitedWithCode(1), "the command is over");
    expect_the_session_to_end(dir);
}

TEST(out_of_memory, ending_the_program_first_ends_what_commands_left_running) {
    const test::scratch_dir dir;
    EXPECT_EXIT(
        {
            command_output result;
            if (leave_a_command_running(dir, result))
                default_out_of_memory();
        },
        testing::ExitedWithCode(1), "");
    expect_the_session_to_end(dir);
}

} // namespace
} // namespace zq
