/*
 * Runs a program to its end with its output caught in two scratch files, and cuts text such as
 * that output into lines and words. With files in place of pipes, a tool can't block on a full
 * pipe while the caller waits for it to end.
 */
#include "support/tools.h"

#include "support/files.h"

#include <cstring>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zq::test {

std::string run_tool(const std::vector<std::string>& command, const std::string& working_dir) {
    const scratch_dir outputs;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputs.write("out", "").c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs.write("err", "").c_str(), O_WRONLY, 0);
    // The actions run in the order they were added, so the outputs are opened before the folder
    // changes.
    posix_spawn_file_actions_addchdir_np(&actions, working_dir.c_str());

    std::vector<std::string> words = command;
    // One more than the words, as the last pointer stays null and ends the list.
    std::vector<char*> arguments(words.size() + 1);
    for (std::size_t i = 0; i < words.size(); ++i)
        arguments[i] = words[i].data();

    pid_t process = 0;
    // posix_spawnp answers the error number itself, so errno isn't looked at.
    const int error = posix_spawnp(&process, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error)
        throw std::runtime_error("cannot run " + command[0] + ": " + std::strerror(error));
    // A tool killed by a signal also has a status other than 0.
    if (int status = 0; waitpid(process, &status, 0) != process || status != 0)
        throw std::runtime_error(command[0] + " failed:\n" + outputs.read("err"));
    return outputs.read("out");
}

std::string gzip(std::string_view content) {
    const scratch_dir place;
    // --no-name leaves out the file name and time, which would differ from run to run.
    return run_tool({"gzip", "--stdout", "--no-name", place.write("content", content)});
}

std::vector<std::string> split_lines(std::string_view text) {
    std::istringstream stream{std::string(text)};
    std::vector<std::string> lines;
    // A line feed at the end adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(stream, line);)
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> split_words(std::string_view text) {
    std::istringstream stream{std::string(text)};
    return {std::istream_iterator<std::string>(stream), {}};
}

} // namespace zq::test
