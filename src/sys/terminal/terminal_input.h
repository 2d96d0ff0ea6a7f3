#pragma once
// The keys that arrive on standard input.

#include "sys/coarse_clock.h"
#include "sys/terminal/key_decoder.h"

#include <chrono>

namespace zq {

class terminal_input {
public:
    // Long work asks for a waiting key at every step, which asks the time.
    using clock = coarse_clock;

    explicit terminal_input(key_dialect dialect) : decoder_(dialect) {}

    bool has_key() const { return decoder_.has_key(); }
    raw_key take_key() { return decoder_.take_key(); }
    bool take_interrupt() { return decoder_.take_all(raw::ctrl_c); }

    // Whether the last `receive` is so long ago that another is worth its system call.
    bool poll_due() const;

    // Waits up to `patience` for input and decodes it. Ends the program when the terminal is gone.
    void receive(std::chrono::milliseconds patience);

private:
    bool read_available(std::chrono::milliseconds patience);

    key_decoder decoder_;
    clock::time_point last_poll_;
    clock::time_point last_input_;
};

} // namespace zq
