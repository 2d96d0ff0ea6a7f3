#pragma once
// The whole program, confined, on a terminal that shows nothing and never runs out of keys.

#include "app/application.h"
#include "app/files/file_open_mode.h"
#include "app/startup/startup_steps.h"
#include "harness/confinement.h"
#include "sys/terminal.h"
#include "ui/keys.h"

#include <deque>

namespace zq::fuzz {

using key_list = std::vector<key_code>;

// The keys that type the text; '\n' is Enter.
key_list typed(std::string_view text);
key_list operator+(key_list first, const key_list& second);

// Drawing is most of an input's time, so the screen is small unless its size is what is being tried.
constexpr screen_size small_screen{80, 12};

// Gives the keys of its script. After those it gives Esc, which leads out of every dialog, and ends the main loop.
class script_terminal : public terminal {
public:
    explicit script_terminal(screen_size size = small_screen) : size_(size) {}

    screen_size size() const override { return size_; }
    void show(std::span<const screen_cell>, cursor_state) override {}
    bool key_waiting() override { return true; }
    raw_key read_key() override;
    void yield() override {}
    void invalidate() override {}

    std::deque<key_code> script;

private:
    screen_size size_;
    terminal_in_use in_use_{*this};
};

// One run from start-up to exit, with zq.cfg in the confinement's folder. An exception that ends it is a finding.
void run_with_keys(const confinement& place, const std::vector<std::string>& arguments, const key_list& keys,
                   screen_size size = small_screen);

// The application after its start-up steps, driven from outside in place of its main loop.
class started_program {
public:
    started_program() = default;

    // Writes the file, always with the same time, so that a state file fits it in every run.
    void write(std::string_view name, std::string_view content) const;
    // The same for the input of a run; false, and nothing written, for one that the confinement can't hold.
    [[nodiscard]] bool write_input(std::string_view name, std::string_view input) const;
    // Null when it cannot be opened. `answers` are for the boxes that come up on the way.
    zq_window* open(std::string_view name, file_open_mode mode, const key_list& answers = {});
    // Each key goes to the dialog that is open, or else to the application, which then draws.
    void press(const key_list& keys);
    // Whether `action` went by without a box or dialog.
    [[nodiscard]] bool runs_without_asking(const std::function<void()>& action);

    const confinement place;

private:
    script_terminal terminal_;
    const started_steps steps_{program_steps(place.dir.path("zq"))};
};

} // namespace zq::fuzz
