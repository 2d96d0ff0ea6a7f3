/*
 * Plays a script to the program under test and keeps the cells it last showed, which tests read
 * back as UTF-8. The script is one queue of keys and steps: press, type and then append to it,
 * key_waiting runs the steps at its front and read_key takes the keys. Once the queue is empty,
 * yield counts the waits and finally throws with the screen's text.
 */
#include "support/ui/memory_terminal.h"

#include "sys/terminal/code_page.h"
#include "ui/keyboard.h"

#include <algorithm>
#include <stdexcept>

namespace zq::test {
namespace {

constexpr int max_vain_waits = 10000;

// Counts the bytes that aren't UTF-8 continuation bytes (10xxxxxx): "é│" has five bytes and counts
// as 2.
int count_characters(std::string_view utf8) {
    return static_cast<int>(std::ranges::count_if(utf8, [](char byte) { return (byte & 0xc0) != 0x80; }));
}

} // namespace

memory_terminal::memory_terminal(screen_size size) : size_(size), cells_(size.columns * size.rows) {}

memory_terminal& memory_terminal::press(key_code key) {
    script_.emplace_back(default_raw_key(key));
    vain_waits_ = 0;
    return *this;
}

memory_terminal& memory_terminal::press(std::initializer_list<key_code> keys) {
    for (const key_code key : keys)
        press(key);
    return *this;
}

memory_terminal& memory_terminal::type(std::string_view text) {
    for (const unsigned char ch : text)
        press(ch);
    return *this;
}

memory_terminal& memory_terminal::then(std::function<void()> step) {
    script_.emplace_back(std::move(step));
    return *this;
}

std::string memory_terminal::whole_row(int y) const {
    std::string characters;
    for (int x = 0; x < size_.columns; ++x)
        characters += static_cast<char>(cell(x, y).ch);
    return cp437_to_utf8(characters);
}

std::string memory_terminal::row(int y) const {
    const std::string text = whole_row(y);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string memory_terminal::text() const {
    std::string text;
    for (int y = 0; y < size_.rows; ++y)
        text += row(y) + '\n';
    return text;
}

// Looks within one row at a time, trailing blanks included, so a text that runs over two rows
// isn't found. The byte offset is turned into a column: in a row that begins "é ab", "ab" is at
// byte 3 but x is 2.
std::optional<cell_position> memory_terminal::find(std::string_view wanted) const {
    for (int y = 0; y < size_.rows; ++y) {
        const std::string text = whole_row(y);
        if (const auto at = text.find(wanted); at != std::string::npos)
            return cell_position{count_characters(text.substr(0, at)), y};
    }
    return std::nullopt;
}

void memory_terminal::show(std::span<const screen_cell> cells, cursor_state cursor) {
    cells_.assign(cells.begin(), cells.end());
    cursor_ = cursor;
    ++show_count_;
}

bool memory_terminal::key_waiting() {
    while (!script_.empty() && !std::holds_alternative<raw_key>(script_.front())) {
        const auto step = std::get<std::function<void()>>(std::move(script_.front()));
        // The step leaves the queue before it runs, so that a step which itself asks for keys
        // doesn't start itself again.
        script_.pop_front();
        step();
    }
    return !script_.empty();
}

raw_key memory_terminal::read_key() {
    while (!key_waiting())
        yield();
    const raw_key key = std::get<raw_key>(script_.front());
    script_.pop_front();
    return key;
}

void memory_terminal::yield() {
    // Waits don't count while the script still holds something.
    if (script_.empty() && ++vain_waits_ > max_vain_waits)
        throw std::runtime_error("the program waits for a key after the end of the script:\n" + text());
}

} // namespace zq::test
