#include "sys/command.h"

#include "sys/child_process.h"
#include "sys/session_kill.h"
#include "sys/terminal.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace zq {

struct command_session::entry {
    child_process shell;
    descriptor lifeline;
    std::atomic<entry*> next = nullptr;
};

namespace {

// Signal handlers walk this list, so each change of it is a single store.
std::atomic<command_session::entry*> running_sessions = nullptr;
static_assert(std::atomic<command_session::entry*>::is_always_lock_free);

void unlist(const command_session::entry& gone) {
    for (std::atomic<command_session::entry*>* link = &running_sessions; link->load() != nullptr;
         link = &link->load()->next) {
        if (link->load() == &gone) {
            link->store(gone.next.load());
            return;
        }
    }
}

// The shell's descriptor 3 is the reading end of a pipe that only we hold open, and never write to. A watcher in the
// command's session waits for its end, which comes when we end in any way, SIGKILL included. Then it kills the other
// members of the session as `kill_session` does, round after round until a round finds none that the round before
// didn't or the patience is over; each round first tries the newest few ids, where a member that keeps starting
// another and ending is, and last its own group, which is all that it can reach without /proc.
// Meanwhile the shell becomes the command, which doesn't see the pipe. $0 is the shell, $1 the command, $2 the
// patience in hundredths of a second, and $$ the shell's id, which names the session.
constexpr std::string_view guarded_shell = R"({
    read _ <&3
    read -r self _ </proc/self/stat
    hundredths() { read -r up _ </proc/uptime; up=${up%.*}${up#*.}; up=${up#"${up%%[1-9]*}"}; }
    member() {
        read -r stat <"/proc/$1/stat" || return
        set -- "$1" ${stat##*") "}
        [ "$5" = $$ ] && [ "$1" != "$self" ] || return
        kill -s KILL "$1"
        found="$found$1 "
        case $last in *" $1 "*) ;; *) more=1 ;; esac
    }
    hundredths
    deadline=$((${up:-0} + $2)) last=' '
    while :; do
        found=' ' more=
        read -r _ _ _ _ newest _ </proc/loadavg
        for back in 0 1 2 3 4 5 6 7; do
            member $((newest - back))
        done
        for folder in /proc/[0-9]*; do
            member "${folder#/proc/}"
        done
        last=$found
        hundredths
        [ "$more" ] && [ "${up:-0}" -lt "$deadline" ] || break
    done
    kill -s KILL 0
} </dev/null >/dev/null 2>&1 & exec "$0" -c "$1" 3<&-)";
constexpr std::string_view shell_path = "/bin/sh";
constexpr auto patience_hundredths =
    std::chrono::duration_cast<std::chrono::duration<long, std::centi>>(session_kill_patience).count();

constexpr std::size_t read_size = 0x10000;
// Ctrl+C is looked for at least this often.
constexpr int interrupt_check_ms = 10;

// The command writes into pipes, and only we write into the files, so that they can't outgrow the limit.
class output_capture {
public:
    output_capture(command_output& result, std::uint64_t limit) : result_(result), room_(limit) {}

    // The writing ends are the command's to have.
    [[nodiscard]] std::optional<command_failure> open() {
        for (stream& each : streams_) {
            std::optional<pipe_ends> ends = open_pipe();
            if (!ends)
                return command_failure{command_failure::step::pipe, errno};
            each.pipe = std::move(ends->reading);
            each.writing = std::move(ends->writing);
            if (const int error = each.file->open_temporary())
                return command_failure{command_failure::step::output_file, error};
        }
        return std::nullopt;
    }
    child_streams child_side() const {
        return {.output = streams_[output].writing.number(), .errors = streams_[errors].writing.number()};
    }
    // Once the command has them, for otherwise the pipes never end.
    void close_child_side() {
        for (stream& each : streams_)
            each.writing = {};
    }

    // While a pipe is open and the capture hasn't ended the command.
    bool is_open() const {
        return result_.end == command_end::finished &&
               std::ranges::any_of(streams_, [](const stream& each) { return each.pipe.is_open(); });
    }

    // Waits up to `patience_ms` for output and keeps what came; answers whether anything came or a pipe closed.
    bool take(int patience_ms) {
        std::array<pollfd, stream_count> waited{};
        for (std::size_t i = 0; i < streams_.size(); ++i)
            waited[i] = {.fd = streams_[i].pipe.number(), .events = POLLIN}; // a closed one has -1 and is passed over
        if (!is_open() || poll(waited.data(), waited.size(), patience_ms) <= 0)
            return false;
        for (std::size_t i = 0; i < streams_.size() && result_.end == command_end::finished; ++i) {
            if (waited[i].revents != 0)
                take_from(streams_[i]);
        }
        return true;
    }

private:
    enum { errors, output, stream_count };

    struct stream {
        descriptor* file;
        descriptor pipe;
        descriptor writing;
        std::uint64_t size = 0;
    };

    void take_from(stream& from) {
        const ssize_t count = ::read(from.pipe.number(), buffer_.data(), buffer_.size());
        if (count < 0 && errno == EINTR)
            return;
        if (count <= 0) {
            from.pipe = {};
            return;
        }
        const std::span<const std::uint8_t> came(buffer_.data(), static_cast<std::size_t>(count));
        const std::span<const std::uint8_t> kept = came.first(std::min<std::uint64_t>(came.size(), room_));
        const transfer written = from.file->write_at(from.size, kept);
        from.size += written.count;
        room_ -= written.count;
        if (written.error != 0) {
            result_.end = command_end::unkept;
            result_.error = written.error;
        } else if (kept.size() < came.size()) {
            result_.end = command_end::cut;
        }
    }

    command_output& result_;
    std::uint64_t room_;
    std::array<stream, stream_count> streams_{stream{&result_.errors}, stream{&result_.output}};
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(read_size);
};

} // namespace

command_session::command_session() = default;
command_session::command_session(command_session&& other) noexcept = default;

command_session::command_session(child_process shell, descriptor lifeline) : entry_(std::make_unique<entry>()) {
    entry_->shell = shell;
    entry_->lifeline = std::move(lifeline);
    entry_->next = running_sessions.load();
    running_sessions = entry_.get();
}

command_session::~command_session() {
    stop();
}

command_session& command_session::operator=(command_session&& other) noexcept {
    stop();
    entry_ = std::move(other.entry_);
    return *this;
}

void command_session::stop() {
    if (!entry_)
        return;
    entry_->shell.stop();
    unlist(*entry_);
    // Until now the shell was left unwaited for, so that its id, which names the session, stayed ours.
    entry_->shell.wait([] { return true; });
    entry_.reset();
}

void sys_stop_commands() {
    for (command_session::entry* each = running_sessions.load(); each != nullptr; each = each->next.load())
        each->shell.stop();
}

std::optional<command_failure> sys_run_command(command_output& result, const std::string& command,
                                               std::uint64_t limit) {
    output_capture capture(result, limit);
    if (std::optional<command_failure> failure = capture.open())
        return failure;
    std::optional<pipe_ends> lifeline = open_pipe();
    if (!lifeline)
        return command_failure{command_failure::step::pipe, errno};
    child_streams streams = capture.child_side();
    streams.lifeline = lifeline->reading.number();
    child_process shell;
    const std::array<std::string, 6> arguments{std::string(shell_path), "-c",    std::string(guarded_shell),
                                               std::string(shell_path), command, std::to_string(patience_hundredths)};
    if (const int error = shell.start(arguments, streams))
        return command_failure{command_failure::step::shell, error};
    result.session = command_session(shell, std::move(lifeline->writing));
    capture.close_child_side();

    terminal* const screen = sys_terminal();
    const auto interrupted = [&] {
        const bool typed = screen && screen->take_interrupt();
        if (typed && result.end == command_end::finished)
            result.end = command_end::interrupted;
        return typed;
    };
    while (capture.is_open() && !interrupted()) {
        if (shell.has_ended()) {
            // What it has started may go on writing, but the command is over once what it wrote is in.
            while (capture.take(0)) {
            }
            break;
        }
        capture.take(interrupt_check_ms);
    }
    if (result.end != command_end::finished)
        shell.stop();
    // The shell may have closed its outputs and still run.
    shell.wait_for_end(interrupted);
    if (screen)
        screen->invalidate();
    return std::nullopt;
}

} // namespace zq
