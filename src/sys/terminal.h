#pragma once
// The text screen and the keyboard behind one narrow interface, so that the whole program also runs in memory.

#include "sys/raw_key.h"

#include <cstdint>
#include <memory>
#include <span>

namespace zq {

// A code page 437 character with a PC text attribute: two colours 0 to 15, of which 8 and up are the light ones.
struct screen_cell {
    static constexpr std::uint8_t light = 8;
    static constexpr std::uint8_t light_grey = 7;

    std::uint8_t ch = ' ';
    std::uint8_t foreground : 4 = light_grey;
    std::uint8_t background : 4 = 0;

    bool operator==(const screen_cell&) const = default;
};

struct screen_size {
    int columns = 0;
    int rows = 0;
};

struct cursor_state {
    int x = 0;
    int y = 0;
    bool hidden = true;
    bool block = false; // else an underline

    bool operator==(const cursor_state&) const = default;
};

class terminal {
public:
    virtual ~terminal() = default;

    // Fixed for the terminal's lifetime.
    virtual screen_size size() const = 0;

    // `cells` is the whole screen, row by row.
    virtual void show(std::span<const screen_cell> cells, cursor_state cursor) = 0;

    // Cheap enough to ask between any two steps of a computation.
    virtual bool key_waiting() = 0;

    // Waits for the next key.
    virtual raw_key read_key() = 0;

    // Sleeps for one time slice, or until a key arrives.
    virtual void yield() = 0;

    // Takes a Ctrl+C that has been typed, and leaves all other keys waiting.
    virtual bool take_interrupt() { return false; }

    // Makes the next `show` send every cell, after another program may have written to the screen.
    virtual void invalidate() = 0;
};

// Makes a terminal the program's for as long as this object lives.
class terminal_in_use {
public:
    explicit terminal_in_use(terminal& used);
    ~terminal_in_use();
    terminal_in_use(const terminal_in_use&) = delete;
    terminal_in_use& operator=(const terminal_in_use&) = delete;

private:
    terminal* previous_;
};

// Null while no terminal is in use.
terminal* sys_terminal();

// Takes over the terminal on standard input and output until the result is destroyed; null when there is none.
std::unique_ptr<terminal> sys_open_terminal();

// Leaves the real terminal as it was found. Safe at any time: before it is opened, twice, in a signal handler.
void sys_restore_terminal();

// Gives up the processor for one time slice, or until a key arrives.
void sys_yield();

} // namespace zq
