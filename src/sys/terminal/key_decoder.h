#pragma once
// Turns the bytes that a terminal sends into raw keys. It knows the sequences of xterm, tmux, screen, rxvt and the
// Linux console, and drops any other sequence whole: read as Esc, it would discard the user's edits.

#include "sys/raw_key.h"

#include <deque>
#include <string>
#include <string_view>

namespace zq {

struct key_dialect {
    bool utf8 = true;           // else bytes above 127 are characters as they come
    bool linux_console = false; // its codes after F12 stand for Shift+F1 and up, not for Shift+F3 and up
};

class key_decoder {
public:
    explicit key_decoder(key_dialect dialect = {}) : dialect_(dialect) {}

    void feed(std::string_view bytes);

    // What the bytes fed so far end in. Only time tells Esc from the start of a sequence.
    enum class ending { whole_key, maybe_key, part_of_sequence };
    ending input_ending() const;

    // No more bytes came in time: takes the undecided ones as the key they spell, or drops them.
    void time_out();

    bool has_key() const { return !keys_.empty(); }
    raw_key take_key();

    // Takes the key from wherever it waits; false when it is not there.
    bool take_all(raw_key key) { return std::erase(keys_, key) != 0; }

private:
    key_dialect dialect_;
    std::string undecided_;
    std::deque<raw_key> keys_;
};

} // namespace zq
