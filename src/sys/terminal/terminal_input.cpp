#include "sys/terminal/terminal_input.h"

#include "sys/terminal/terminal_mode.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace zq {
namespace {

using namespace std::chrono_literals;

constexpr auto poll_interval = 2ms;
constexpr auto lone_escape_delay = 25ms;
constexpr auto broken_sequence_delay = 500ms; // a slow line may split a sequence
constexpr std::size_t read_size = 4096;

} // namespace

bool terminal_input::poll_due() const {
    return clock::now() - last_poll_ >= poll_interval;
}

void terminal_input::receive(std::chrono::milliseconds patience) {
    const auto ending = decoder_.input_ending();
    const auto deadline =
        last_input_ + (ending == key_decoder::ending::maybe_key ? lone_escape_delay : broken_sequence_delay);
    const bool undecided = ending != key_decoder::ending::whole_key;
    if (undecided)
        patience = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(deadline - clock::now()), 0ms, patience);

    const bool received = read_available(patience);
    last_poll_ = clock::now();
    if (received)
        last_input_ = last_poll_;
    else if (undecided && last_poll_ >= deadline)
        decoder_.time_out();
}

bool terminal_input::read_available(std::chrono::milliseconds patience) {
    pollfd input{.fd = STDIN_FILENO, .events = POLLIN};
    if (poll(&input, 1, static_cast<int>(patience.count())) <= 0)
        return false;

    std::array<char, read_size> bytes;
    const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return false;
    if (count <= 0)
        exit_for_lost_terminal();
    decoder_.feed({bytes.data(), static_cast<std::size_t>(count)});
    return true;
}

} // namespace zq
