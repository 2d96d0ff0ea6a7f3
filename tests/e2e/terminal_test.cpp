/*
 * Runs a probe program inside a tmux session and checks from outside which keys it receives, what
 * it paints and how it leaves the terminal. The fixture starts the probe and waits for its "ready"
 * text, so that no key is sent too early. Keys go through tmux to the probe and come back as
 * decimal codes in the session's "keys" file, while pictures and colours are read from the pane.
 * The tests on leaving and stopping compare the terminal's settings with those taken before the
 * probe ran.
 */
#include "ui/keys.h"

#include "support/paths.h"
#include "support/tmux.h"
#include "support/tools.h"

#include <csignal>
#include <gtest/gtest.h>

namespace zq {
namespace {

class the_terminal : public testing::Test {
protected:
    // The environment goes in front of the command as assignments, such as "TERM=screen LC_ALL=C",
    // and so holds for this run of the probe alone.
    void start(const std::string& environment = "") {
        tmux.run(environment + " " + test::build_path("tests/terminal_probe"));
        tmux.wait_for("ready");
    }

    std::vector<key_code> wait_for_keys(std::size_t count) {
        std::vector<key_code> keys;
        tmux.wait_until(
            [&] {
                // Each poll reads the whole file again, so keys from the last poll must go or they
                // would count twice.
                keys.clear();
                for (const std::string& line : test::split_lines(tmux.dir.read("keys")))
                    keys.push_back(std::stoi(line));
                // Surplus keys end the wait too, and the caller's comparison then reports them.
                return keys.size() >= count;
            },
            "the keys");
        return keys;
    }

    // The stty settings leave out what the terminal itself remembers, so tmux adds its flags for
    // the alternate screen, the cursor, the cursor key mode and line wrap.
    std::string terminal_state() const {
        return test::run_tool({"stty", "-g", "-F", tmux.query("#{pane_tty}")}) +
               tmux.query("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag} #{wrap_flag}");
    }

    test::tmux_session tmux;
};

TEST_F(the_terminal, keys_arrive_as_their_codes) {
    std::vector<std::string> names{"BSpace", "BTab", "Tab", "Enter", "M-BSpace", "M-Tab", "C-S-Left", "C-S-Right", "A"};
    std::vector<key_code> codes{key_backspace,       key_shift_tab,        key_tab,
                                key_enter,           key_alt_backspace,    key_alt_tab,
                                key_shift_ctrl_left, key_shift_ctrl_right, 'A'};
    const auto add = [&](const std::string& name, key_code code) {
        names.push_back(name);
        codes.push_back(code);
    };
    const char* const cursor_keys[] = {"Left", "Right", "Up", "Down", "PPage", "NPage", "Home", "End", "IC", "DC"};
    // Relies on key codes that follow each other in the order of cursor_keys: "C-" with i = 2
    // pairs C-Up with key_ctrl_left + 2.
    for (const auto& [prefix, first] : {std::pair{"", key_left}, {"C-", key_ctrl_left}, {"S-", key_shift_left}}) {
        for (int i = 0; i < 10; ++i)
            add(prefix + std::string(cursor_keys[i]), first + i);
    }
    for (const auto& [prefix, first] :
         {std::pair{"F", key_f1}, {"S-F", key_shift_f1}, {"C-F", key_ctrl_f1}, {"M-F", key_alt_f1}}) {
        for (int i = 0; i < 12; ++i)
            add(prefix + std::to_string(i + 1), first + i);
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        add(std::string("M-") + letter, key_alt_a + letter - 'a');
        // Ctrl with h, i or m sends byte 8, 9 or 13, which a terminal also uses for backspace, Tab
        // and Enter, so these cannot be told apart.
        if (letter != 'h' && letter != 'i' && letter != 'm')
            add(std::string("C-") + letter, key_ctrl_a + letter - 'a');
    }
    // The digit 0 comes after 9: i = 9 gives M-0 and key_alt_1 + 9.
    for (int i = 0; i < 10; ++i)
        add("M-" + std::to_string((i + 1) % 10), key_alt_1 + i);
    // Escape goes last, because a byte right after it could be taken for an Alt combination or the
    // rest of a sequence.
    add("Escape", key_esc);

    start();
    tmux.press(names);
    EXPECT_EQ(wait_for_keys(codes.size()), codes);
}

TEST_F(the_terminal, an_unknown_sequence_gives_no_key) {
    start();
    // Both escape sequences stand between a and b, so a key made from either would show up before
    // b.
    tmux.type("a\033[99;7~\033[?1;2cb");
    EXPECT_EQ(wait_for_keys(2), (std::vector<key_code>{'a', 'b'}));
}

TEST_F(the_terminal, every_character_shows_as_its_glyph_in_its_colours) {
    std::string printable;
    for (int ch = ' '; ch < 0xff; ++ch)
        printable += static_cast<char>(ch);
    // Iconv leaves control characters as they are, so the glyphs of codes 0 to 31 are written out
    // here. Codes 0 and 255 show as blanks.
    std::string expected = " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼" +
                           test::run_tool({"iconv", "-f", "CP437", "-t", "UTF-8", tmux.dir.write("cp437", printable)}) +
                           " ";
    expected.replace(expected.find('\x7f'), 1, "⌂");
    // The PC order has blue in bit 0 and red in bit 2, the terminal the other way round: colour 1
    // becomes 4, and 12 becomes 9.
    constexpr int terminal_colors[] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

    start();
    const auto cells = tmux.cells();
    std::string glyphs;
    // The column is the foreground and the row the background, and the glyphs read row by row
    // follow the character codes.
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const test::tmux_cell& cell = cells.at(y).at(x);
            glyphs += cell.glyph;
            EXPECT_EQ(cell.foreground, terminal_colors[x]) << x << "," << y;
            EXPECT_EQ(cell.background, terminal_colors[y]) << x << "," << y;
        }
    }
    EXPECT_EQ(glyphs, expected);
}

TEST_F(the_terminal, eight_colours_and_ascii_stay_readable) {
    start("TERM=screen LC_ALL=C");
    const auto cells = tmux.cells();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const test::tmux_cell& cell = cells.at(y).at(x);
            EXPECT_EQ(cell.glyph.size(), 1U);
            EXPECT_EQ(cell.bold, x >= 8);
            // With eight colours, 9 on 1 would become blue on blue if the bright bit were just
            // dropped, yet only equal pairs may vanish.
            EXPECT_EQ(cell.foreground == cell.background, x == y) << x << "," << y;
        }
    }
}

TEST_F(the_terminal, is_as_before_after_every_way_out) {
    const std::string before = terminal_state();

    start();
    // Unless the probe changes the state, finding it unchanged afterwards would prove nothing.
    EXPECT_NE(terminal_state(), before);
    tmux.type("q");
    EXPECT_EQ(tmux.wait_for_exit(), 0);
    EXPECT_EQ(terminal_state(), before);

    start();
    tmux.type("!");
    EXPECT_EQ(tmux.wait_for_exit(), 1);
    EXPECT_TRUE(tmux.shows("in file")) << tmux.text();
    EXPECT_EQ(terminal_state(), before);

    start();
    kill(tmux.process_id(), SIGTERM);
    // The shell reports death by a signal as 128 plus its number, here 143.
    EXPECT_EQ(tmux.wait_for_exit(), 128 + SIGTERM);
    EXPECT_EQ(terminal_state(), before);
}

TEST_F(the_terminal, repaints_after_a_resize_and_after_a_stop) {
    const std::string before = terminal_state();
    start();
    const std::string picture = tmux.text();

    tmux.resize(5, 3);
    // Proves that the small size was painted. Without this wait the old picture could still be
    // there and match at once.
    tmux.wait_until_gone("ready");
    tmux.resize(80, 25);
    tmux.wait_until([&] { return tmux.text() == picture; }, "the picture");

    kill(tmux.process_id(), SIGTSTP);
    tmux.wait_for_exit();
    EXPECT_EQ(terminal_state(), before);
    tmux.type("fg\r");
    tmux.wait_until([&] { return tmux.text() == picture; }, "the picture");
    // Ctrl-C arrives as a key and not as an interrupt, so the probe has set its input mode again
    // after the stop.
    tmux.press({"C-c"});
    EXPECT_EQ(wait_for_keys(1), std::vector<key_code>{key_ctrl_c});
}

} // namespace
} // namespace zq
