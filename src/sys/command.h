#pragma once
// Running a shell command to its end, with no input and its output captured.

#include "sys/child_process.h"
#include "sys/descriptor.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace zq {

enum class command_end {
    finished,    // by itself
    cut,         // its output outgrew the limit, and it was stopped there
    interrupted, // by Ctrl+C
    unkept,      // its output couldn't be written down, and it was stopped
};

// The session of a command: the shell and whatever it left running in the background, in whichever process group.
// Every process of it is killed when this is stopped or destroyed, by `sys_stop_commands`, and when the program ends
// in any other way. Only a process that makes a session of its own escapes.
class command_session {
public:
    command_session();
    // `lifeline` is the writing end of the pipe that the session watches.
    command_session(child_process shell, descriptor lifeline);
    command_session(command_session&& other) noexcept;
    command_session& operator=(command_session&& other) noexcept;
    ~command_session();

    void stop();

    struct entry; // known only where it is defined

private:
    std::unique_ptr<entry> entry_;
};

// Two temporary files, to be read from offset 0, and what ended the command.
struct command_output {
    descriptor output;
    descriptor errors;
    command_end end = command_end::finished;
    int error = 0; // why the output couldn't be kept
    command_session session;
};

// What kept a command from starting.
struct command_failure {
    enum class step { output_file, pipe, shell };
    step failed;
    int error;
};

// Answers nothing once the command has run, whatever its exit code, or what kept it from starting. The two files hold
// no more than `limit` bytes together, those that came first. Ctrl+C ends the command, or one that never ends would
// take the user's unsaved edits with it. A stopped command ends with all that it started.
[[nodiscard]] std::optional<command_failure> sys_run_command(command_output& result, const std::string& command,
                                                             std::uint64_t limit);

// Kills every command session that is still there. For the ways out of the program that destroy nothing: safe in a
// signal handler.
void sys_stop_commands();

} // namespace zq
