#pragma once
// A shell in a tmux server of its own, for tests that need a real terminal. A wait that runs out throws, with the
// screen in its message.

#include "support/files.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zq::test {

// Colours in the terminal's own numbering: 1 is red, 4 is blue, 8 to 15 are the bright ones.
struct tmux_cell {
    static constexpr int default_color = -1;

    std::string glyph;
    int foreground = default_color;
    int background = default_color;
    bool bold = false;
};

class tmux_session {
public:
    // The shell starts in `dir`.
    explicit tmux_session(int columns = 80, int rows = 25);
    ~tmux_session();
    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    // Types a command line into the shell. When it ends, the screen shows "[exit CODE]".
    void run(const std::string& command);
    // Runs a copy of zq that lies in `dir`, where its settings then go, and waits for its first screen.
    void run_zq(const std::string& arguments = "");
    int wait_for_exit();
    // The process that `run` started.
    int process_id() const;

    // Keys by their tmux names: "F4", "C-Left", "M-f", "Enter", "Escape".
    void press(const std::vector<std::string>& keys);
    // Sends the bytes as they are.
    void type(std::string_view bytes);
    void resize(int columns, int rows);
    void hang_up();

    std::string text() const;
    bool shows(std::string_view wanted) const { return text().find(wanted) != std::string::npos; }
    std::vector<std::vector<tmux_cell>> cells() const;
    // Expands a tmux format, such as "#{cursor_x}".
    std::string query(const std::string& format) const;

    void wait_for(std::string_view wanted) const;
    void wait_until_gone(std::string_view unwanted) const;
    void wait_until(const std::function<bool()>& condition, std::string_view what) const;

    scratch_dir dir;

private:
    std::string tmux(std::vector<std::string> arguments) const;

    scratch_dir server_dir_;
    bool running_ = true;
};

} // namespace zq::test
