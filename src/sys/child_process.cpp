#include "sys/child_process.h"

#include "sys/session_kill.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zq {
namespace {

constexpr std::chrono::milliseconds shortest_pause{1};
constexpr std::chrono::milliseconds longest_pause{20};
constexpr int lifeline_descriptor = 3;

class spawn_settings {
public:
    explicit spawn_settings(child_streams streams) {
        posix_spawn_file_actions_init(&actions);
        redirect(STDIN_FILENO, streams.input);
        redirect(STDOUT_FILENO, streams.output);
        redirect(STDERR_FILENO, streams.errors);
        if (streams.lifeline)
            posix_spawn_file_actions_adddup2(&actions, *streams.lifeline, lifeline_descriptor);
        // A descriptor that something left without close-on-exec would stay open for as long as the child lives.
        posix_spawn_file_actions_addclosefrom_np(&actions,
                                                 streams.lifeline ? lifeline_descriptor + 1 : lifeline_descriptor);

        // The signals that we ignore or hold back would stay so in the child.
        sigset_t every_signal;
        sigfillset(&every_signal);
        sigset_t no_signal;
        sigemptyset(&no_signal);
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setsigdefault(&attributes, &every_signal);
        posix_spawnattr_setsigmask(&attributes, &no_signal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSID);
    }

    ~spawn_settings() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    spawn_settings(const spawn_settings&) = delete;
    spawn_settings& operator=(const spawn_settings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

private:
    void redirect(int stream, std::optional<int> source) {
        if (source)
            posix_spawn_file_actions_adddup2(&actions, *source, stream);
        else
            posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
    }
};

} // namespace

std::optional<pipe_ends> open_pipe() {
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0)
        return std::nullopt;
    return pipe_ends{descriptor(ends[0]), descriptor(ends[1])};
}

int child_process::start(std::span<const std::string> arguments, child_streams streams) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const spawn_settings settings(streams);
    return posix_spawnp(&id_, argv.front(), &settings.actions, &settings.attributes, argv.data(), environ);
}

void child_process::wait_for_end(const std::function<bool()>& give_up) {
    for (auto pause = shortest_pause; !has_ended(); pause = std::min(2 * pause, longest_pause)) {
        if (give_up())
            stop();
        std::this_thread::sleep_for(pause);
    }
}

bool child_process::wait(const std::function<bool()>& give_up) {
    wait_for_end(give_up);
    int status = 0;
    const bool waited = id_ > 0 && waitpid(id_, &status, 0) == id_;
    id_ = 0; // from now on the id may be another process's
    return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool child_process::wait_at_most(int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    return wait([&] { return std::chrono::steady_clock::now() >= deadline; });
}

bool child_process::has_ended() const {
    siginfo_t info{};
    return waitid(P_PID, id_, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0;
}

void child_process::stop() {
    if (id_ > 0) // 0 would name our own session
        kill_session(id_);
}

} // namespace zq
