#include "sys/command.h"

#include "sys/child_process.h"
#include "sys/terminal.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace zq {
namespace {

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

std::optional<command_failure> sys_run_command(command_output& result, const std::string& command,
                                               std::uint64_t limit) {
    output_capture capture(result, limit);
    if (std::optional<command_failure> failure = capture.open())
        return failure;
    child_process shell;
    const std::array<std::string, 3> arguments{"/bin/sh", "-c", command};
    if (const int error = shell.start(arguments, capture.child_side()))
        return command_failure{command_failure::step::shell, error};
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
    shell.wait(interrupted);
    if (screen)
        screen->invalidate();
    return std::nullopt;
}

} // namespace zq
