#pragma once
// Starting other programs and waiting for them.

#include "sys/descriptor.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace zq {

// The descriptors that become the child's standard streams, /dev/null where none is given, and the only ones it gets.
struct child_streams {
    std::optional<int> input;
    std::optional<int> output;
    std::optional<int> errors;
    // Descriptor 3, where one is given: the reading end of a pipe that only we can write to, so that it ends when we do
    // and the child learns of our end, however it comes.
    std::optional<int> lifeline;
};

// Both ends are closed in a child, except where they become one of its streams.
struct pipe_ends {
    descriptor reading;
    descriptor writing;
};
std::optional<pipe_ends> open_pipe();

class child_process {
public:
    // Looks for the first argument in PATH. The child gets a session of its own, so it cannot reach our terminal, and
    // all that it starts stays in that session unless it makes one of its own. Answers 0 or an error number.
    [[nodiscard]] int start(std::span<const std::string> arguments, child_streams streams);

    // Both answer whether the child ended with exit code 0. They kill it, with all that it has started, once
    // `give_up` says so or the time is over.
    bool wait(const std::function<bool()>& give_up);
    bool wait_at_most(int milliseconds);
    // As `wait`, but the child stays to be waited for, and its id can't be given to another process yet.
    void wait_for_end(const std::function<bool()>& give_up);

    // The child stays to be waited for.
    bool has_ended() const;
    // Kills the child with all that it has started: every process of its session, whatever group it moved to.
    void stop();

private:
    int id_ = 0;
};

} // namespace zq
