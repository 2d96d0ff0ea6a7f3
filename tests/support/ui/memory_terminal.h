#pragma once
// A terminal in memory: a script of keys goes in, the cells last shown come out. It is the program's terminal for as
// long as it lives.

#include "sys/terminal.h"
#include "ui/keys.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zq::test {

struct cell_position {
    int x = 0;
    int y = 0;

    bool operator==(const cell_position&) const = default;
};

class memory_terminal : public terminal {
public:
    static constexpr screen_size standard_size{80, 25};

    explicit memory_terminal(screen_size size = standard_size);

    // These add to the script.
    memory_terminal& press(key_code key);
    memory_terminal& press(std::initializer_list<key_code> keys);
    memory_terminal& type(std::string_view text); // '\n' is Enter
    // `step` runs when the program asks for the key after those before it: the way to look at a modal dialog.
    memory_terminal& then(std::function<void()> step);

    bool script_finished() const { return script_.empty(); }

    // Texts are UTF-8, so that frames can be written as they look. Rows lose their trailing blanks.
    std::string row(int y) const;
    std::string text() const;
    std::optional<cell_position> find(std::string_view wanted) const;
    bool shows(std::string_view wanted) const { return find(wanted).has_value(); }

    screen_cell cell(int x, int y) const { return cells_.at(y * size_.columns + x); }
    cursor_state cursor() const { return cursor_; }
    int show_count() const { return show_count_; }

    screen_size size() const override { return size_; }
    void show(std::span<const screen_cell> cells, cursor_state cursor) override;
    bool key_waiting() override;
    raw_key read_key() override;
    void invalidate() override {}

    // Throws when the program keeps waiting after the end of the script, which would otherwise hang the test.
    void yield() override;

private:
    std::string whole_row(int y) const;

    screen_size size_;
    std::vector<screen_cell> cells_;
    cursor_state cursor_;
    std::deque<std::variant<raw_key, std::function<void()>>> script_;
    int show_count_ = 0;
    int vain_waits_ = 0;
    terminal_in_use in_use_{*this};
};

} // namespace zq::test
