// The real terminal. ncurses finds the shortest way to update the screen; the mode and the input are our own, because
// its key reader hands over an unknown sequence as Esc and a string of letters.

#include "sys/terminal.h"
#include "sys/terminal/code_page.h"
#include "sys/terminal/terminal_input.h"
#include "sys/terminal/terminal_mode.h"

#include <bitset>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#define NCURSES_NOMACROS
// Has to precede curses.h, which otherwise may not declare cchar_t and the functions that take it.
#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace zq {
namespace {

using namespace std::chrono_literals;

constexpr auto time_slice = 100ms; // a key or a signal ends it at once

constexpr int dark_color_count = 8;
constexpr int color_count = 16;
// Indexed by the PC colour number, whose order differs from that of curses: 1 is blue here and red
// there.
constexpr std::array<short, dark_color_count> curses_colors{COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

enum cursor_visibility { no_cursor, normal_cursor, prominent_cursor };
constexpr int block_cursor_style = 2;
constexpr int underline_cursor_style = 4;

// Empty when the terminal lacks it. Delays ("$<5>") are cut off: these strings are sent as they are.
std::string capability(const char* name) {
    constexpr std::intptr_t not_a_string = -1;
    // tigetstr answers null for a capability that is absent and -1, cast to a pointer, for a name
    // that is not a string capability.
    const char* value = tigetstr(name);
    if (!value || reinterpret_cast<std::intptr_t>(value) == not_a_string)
        return {};
    const std::string_view text = value;
    return std::string(text.substr(0, text.find("$<")));
}

// An empty pattern gives an empty string, so that callers can send the result without asking
// whether the terminal has the capability.
std::string with_parameters(const std::string& pattern, int first, int second = 0) {
    const char* text = pattern.empty() ? nullptr : tiparm(pattern.c_str(), first, second);
    return text ? text : "";
}

void send(const std::string& sequence) {
    std::fputs(sequence.c_str(), stdout);
    std::fflush(stdout);
}

// Has to run before newterm, because ncurses takes the character encoding from the locale. Only
// LC_CTYPE is set, which leaves number formats alone.
bool select_locale() {
    std::setlocale(LC_CTYPE, "");
    return std::string_view(nl_langinfo(CODESET)) == "UTF-8";
}

// Remembers in `shown_` what was last drawn and hands ncurses just the differences. Input goes
// through `receive`, which also repaints when something has disturbed the screen.
class curses_terminal final : public terminal {
public:
    // Takes over the session. newterm must have succeeded before, since it sets COLS and LINES.
    curses_terminal(SCREEN* session, key_dialect dialect)
        : session_(session), size_{COLS, LINES}, unicode_(dialect.utf8), input_(dialect),
          shown_(static_cast<std::size_t>(COLS) * LINES) {
        start_color();
        // Makes pair 0 light grey on black instead of the terminal's own default colours; pair_for
        // relies on this.
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        // Otherwise ncurses would look for typed input during a refresh and put off the rest of
        // the update.
        typeahead(-1);
        enter_raw_mode(leave_sequence());
    }

    ~curses_terminal() override {
        sys_restore_terminal();
        delscreen(session_);
    }

    screen_size size() const override { return size_; }

    // `cells` may be `shown_` itself, as in `receive`; no cell differs then, and it is `stale_`
    // that gets them drawn. With 80 columns, cell 165 is at column 5 of row 2.
    void show(std::span<const screen_cell> cells, cursor_state cursor) override {
        bool changed = stale_ || cursor != cursor_;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (stale_ || cells[i] != shown_[i]) {
                shown_[i] = cells[i];
                draw_cell(static_cast<int>(i % size_.columns), static_cast<int>(i / size_.columns), cells[i]);
                changed = true;
            }
        }
        if (changed)
            update(cursor);
    }

    // The terminal is read only when a poll is due, so a computation can call this in a tight
    // loop.
    bool key_waiting() override {
        if (!input_.has_key() && input_.poll_due())
            receive(0ms);
        return input_.has_key();
    }

    raw_key read_key() override {
        // Waits in slices rather than once without limit, and each return from `receive` is a
        // chance to repaint the screen.
        while (!input_.has_key())
            receive(time_slice);
        return input_.take_key();
    }

    void yield() override {
        if (!input_.has_key())
            receive(time_slice);
    }

    bool take_interrupt() override {
        // Reads even while keys are waiting, or a Ctrl+C typed after them would go unnoticed.
        receive(0ms);
        return input_.take_interrupt();
    }

    void invalidate() override {
        // The other program may have changed the mode and left the alternate screen, so both are
        // set up again before anything is drawn.
        enter_raw_mode(leave_sequence());
        send(capability("smcup"));
        // Only ncurses learns the new window size. `size_` and `shown_` keep theirs, as the
        // interface promises a fixed size.
        if (winsize window{}; ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 && window.ws_row > 0 && window.ws_col > 0)
            resize_term(window.ws_row, window.ws_col);
        werase(stdscr);
        // Makes the next refresh clear the screen and paint it from nothing, instead of trusting
        // what ncurses believes is there.
        clearok(curscr, true);
        curs_set(cursor_.hidden ? normal_cursor : no_cursor); // or ncurses would think the next call needless
        stale_ = true;
    }

private:
    // Without a second screen to switch back to, the picture stays and the prompt follows below it.
    std::string leave_sequence() const {
        const std::string leave_screen = capability("rmcup");
        const std::string default_cursor_style = with_parameters(capability("Ss"), 0);
        return capability("sgr0") + capability("op") + default_cursor_style + capability("cnorm") +
               (leave_screen.empty() ? with_parameters(capability("cup"), size_.rows - 1, 0) + "\r\n" : leave_screen);
    }

    // After `invalidate` has set `stale_`, showing the remembered cells again sends all of them,
    // so the caller need not know of the disturbance.
    void receive(std::chrono::milliseconds patience) {
        input_.receive(patience);
        if (take_screen_disturbance()) {
            invalidate();
            show(shown_, cursor_);
        }
    }

    // Cells beyond a window that has shrunk are refused by ncurses.
    void draw_cell(int x, int y, screen_cell cell) {
        // The second element stays zero and ends the string that setcchar expects.
        const std::array<wchar_t, 2> glyph{unicode_ ? static_cast<wchar_t>(cp437_glyph(cell.ch))
                                                    : static_cast<wchar_t>(cp437_ascii_glyph(cell.ch))};
        const auto [attributes, pair] = style_of(cell);
        cchar_t styled{};
        setcchar(&styled, glyph.data(), attributes, pair, nullptr);
        // This function neither wraps nor scrolls, so the bottom right cell can be written like
        // the others.
        mvwadd_wchnstr(stdscr, y, x, &styled, 1);
    }

    // With 16 colours and 256 pairs the cell is shown as it is. With 8, a light foreground becomes
    // bold and a light background loses its lightness. With fewer, only bold and reverse are left.
    std::pair<attr_t, short> style_of(screen_cell cell) {
        if (COLORS >= color_count && COLOR_PAIRS >= color_count * color_count)
            return {A_NORMAL, pair_for(cell.foreground, cell.background, color_count)};

        const attr_t brightness = (cell.foreground & screen_cell::light) != 0 ? A_BOLD : A_NORMAL;
        int foreground = cell.foreground % dark_color_count;
        const int background = cell.background % dark_color_count;
        // Black on light grey, 0 on 7, is reversed; light grey on black is not.
        if (COLORS < dark_color_count)
            return {background > foreground ? brightness | A_REVERSE : brightness, 0};
        // Colours that differ only in lightness would fall together and hide the text. Dark grey
        // on black, 8 on 0, becomes bold light grey; white on light grey, 15 on 7, becomes bold
        // black.
        if (foreground == background && cell.foreground != cell.background)
            foreground = background == screen_cell::light_grey ? 0 : screen_cell::light_grey;
        return {brightness, pair_for(foreground, background, dark_color_count)};
    }

    // Numbered so that light grey on black is pair 0, which ncurses defines itself.
    short pair_for(int foreground, int background, int colors) {
        // The exclusive or only reorders the foregrounds, so no two combinations share a number.
        // With 16 colours, 14 on 1 is 16 + 9 = 25, and the highest number is 255, the last bit of
        // `defined_pairs_`.
        const auto pair = static_cast<short>(background * colors + (foreground ^ screen_cell::light_grey));
        if (pair != 0 && !defined_pairs_[pair]) {
            const auto convert = [](int color) {
                // The light bit is carried over: 14 is 6 plus light, which gives COLOR_YELLOW with
                // 8 added, or 11.
                return static_cast<short>(curses_colors[color % dark_color_count] | (color & screen_cell::light));
            };
            init_pair(pair, convert(foreground), convert(background));
            defined_pairs_[pair] = true;
        }
        return pair;
    }

    void update(cursor_state cursor) {
        // A position outside a window that has shrunk makes wmove fail, and the cursor is then
        // treated as hidden.
        const bool visible = !cursor.hidden && wmove(stdscr, cursor.y, cursor.x) == OK;
        leaveok(stdscr, !visible);
        if (!visible)
            curs_set(no_cursor);
        wrefresh(stdscr);
        if (visible) {
            // The Linux console has no cursor styles, but its prominent cursor is a block.
            const std::string set_style = capability("Ss");
            // The prominent cursor is tried only for a block on a terminal without cursor styles;
            // if it is refused, the normal one serves.
            if (!cursor.block || !set_style.empty() || curs_set(prominent_cursor) == ERR)
                curs_set(normal_cursor);
            // `cursor_` is still the previous state here, so the style is sent only when it may
            // have changed. It must not be updated earlier.
            if (stale_ || cursor_.hidden || cursor.block != cursor_.block)
                send(with_parameters(set_style, cursor.block ? block_cursor_style : underline_cursor_style));
        }
        cursor_ = cursor;
        stale_ = false;
    }

    SCREEN* session_;
    screen_size size_;
    bool unicode_;
    terminal_input input_;
    std::vector<screen_cell> shown_;
    cursor_state cursor_;
    bool stale_ = true; // the terminal does not show `shown_`
    std::bitset<color_count * color_count> defined_pairs_;
};

} // namespace

std::unique_ptr<terminal> sys_open_terminal() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return nullptr;
    const char* type = std::getenv("TERM");
    // The initializer also selects the locale, and so has to stay ahead of newterm.
    const key_dialect dialect{.utf8 = select_locale(),
                              .linux_console = type && std::string_view(type).starts_with("linux")};

    guard_terminal_mode(); // first, or ncurses would install signal handlers of its own
    SCREEN* session = newterm(nullptr, stdout, stdin);
    if (!session)
        return nullptr;
    // Without cursor addressing no full screen can be drawn. The session is ended and freed here,
    // as no curses_terminal exists yet to do so.
    if (capability("cup").empty()) {
        endwin();
        delscreen(session);
        return nullptr;
    }
    return std::make_unique<curses_terminal>(session, dialect);
}

} // namespace zq
