/*
 * Drives a shell in a private tmux server by running the tmux program for each action: keys and
 * bytes go in, and the screen comes back as text or cells. Typing doesn't wait for its effect, so
 * callers wait for the screen to show it. server_dir_ holds the socket, the settings and the files
 * that carry input, apart from `dir`, where the shell works.
 */
#include "support/tmux.h"

#include "support/paths.h"
#include "support/tools.h"
#include "support/waiting.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace zq::test {
namespace {

constexpr std::string_view exit_mark = "[exit ";

// Applies the parameters of one "ESC [ ... m".
void apply_rendition(tmux_cell& style, const std::string& parameters) {
    // "1;31;104" gives bold, foreground 1 and background 4 + 8 = 12. A last digit of 9 means the
    // default colour, as in 39 and 49.
    std::istringstream numbers(parameters);
    for (std::string number; std::getline(numbers, number, ';');) {
        const int code = std::stoi(number);
        const int tens = code / 10;
        const int color = code % 10 == 9 ? tmux_cell::default_color : code % 10;
        if (code == 0)
            style = {};
        else if (code == 1)
            style.bold = true;
        else if (tens == 3 || tens == 9)
            style.foreground = tens == 9 ? color + 8 : color;
        else if (tens == 4 || tens == 10)
            style.background = tens == 10 ? color + 8 : color;
    }
}

} // namespace

tmux_session::tmux_session(int columns, int rows) {
    const std::string settings = server_dir_.write("settings", "set -g status off\n"
                                                               "set -g default-terminal tmux-256color\n");
    tmux({"-f", settings, "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c",
          dir.path(), "env", "LC_ALL=C.UTF-8", "PS1=$ ", "sh"});
    // The prompt shows that the shell is ready for what is typed next.
    wait_for("$");
}

tmux_session::~tmux_session() {
    if (running_)
        hang_up();
}

std::string tmux_session::tmux(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"tmux", "-u", "-S", server_dir_.path("socket")});
    return run_tool(arguments);
}

void tmux_session::run(const std::string& command) {
    // An exit mark left by an earlier command would end wait_for_exit at once.
    type("clear\r");
    wait_until_gone(exit_mark);
    // exec keeps the process id, so the number that the script writes down becomes that of the
    // command itself.
    const std::string script =
        server_dir_.write("command", "echo $$ >" + server_dir_.path("process") + "\nexec env " + command + "\n");
    // The word "exit" is an argument of its own, so the echo of this typed line doesn't contain
    // the mark "[exit ".
    type("sh " + script + "; printf '[%s %d]\\n' exit $?\r");
}

void tmux_session::run_zq(const std::string& arguments) {
    std::filesystem::copy_file(build_path("zq"), dir.path("zq"), std::filesystem::copy_options::skip_existing);
    run("./zq " + arguments);
    wait_for("Windows");
}

int tmux_session::wait_for_exit() {
    wait_for(exit_mark);
    const std::string screen = text();
    return std::stoi(screen.substr(screen.rfind(exit_mark) + exit_mark.size()));
}

int tmux_session::process_id() const {
    return std::stoi(server_dir_.read("process"));
}

void tmux_session::press(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

void tmux_session::type(std::string_view bytes) {
    // Through a file and a paste buffer the bytes need no quoting as keys, and -r keeps line feeds
    // from becoming carriage returns.
    tmux({"load-buffer", server_dir_.write("typed", bytes), ";", "paste-buffer", "-d", "-r"});
}

void tmux_session::resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

void tmux_session::hang_up() {
    // Keeps the destructor from killing the server again and wait_until from asking it for a
    // screen.
    running_ = false;
    tmux({"kill-server"});
}

std::string tmux_session::text() const {
    return tmux({"capture-pane", "-p"});
}

std::vector<std::vector<tmux_cell>> tmux_session::cells() const {
    std::vector<std::vector<tmux_cell>> rows;
    // Lives outside the loop, so that a line that starts without an escape keeps the colours of
    // the line before.
    tmux_cell style;
    for (const std::string& line : split_lines(tmux({"capture-pane", "-p", "-e", "-N"}))) {
        std::vector<tmux_cell>& row = rows.emplace_back();
        for (std::size_t at = 0; at < line.size(); ++at) {
            if (line[at] == '\033') {
                const std::size_t end = line.find('m', at);
                apply_rendition(style, line.substr(at + 2, end - at - 2));
                at = end;
                continue;
            }
            // Bytes of the form 10xxxxxx continue a UTF-8 character: of c3 a9 the first opens a
            // cell and the second joins it.
            const bool continues_glyph = (line[at] & 0xc0) == 0x80;
            (continues_glyph ? row.back() : row.emplace_back(style)).glyph += line[at];
        }
    }
    return rows;
}

std::string tmux_session::query(const std::string& format) const {
    return split_lines(tmux({"display-message", "-p", format})).at(0);
}

void tmux_session::wait_for(std::string_view wanted) const {
    wait_until([&] { return shows(wanted); }, wanted);
}

void tmux_session::wait_until_gone(std::string_view unwanted) const {
    wait_until([&] { return !shows(unwanted); }, "the end of " + std::string(unwanted));
}

void tmux_session::wait_until(const std::function<bool()>& condition, std::string_view what) const {
    // The member of the same name hides the free function, hence `test::`.
    test::wait_until(condition, what, [&] { return running_ ? text() : ""; });
}

} // namespace zq::test
