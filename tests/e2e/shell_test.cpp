/*
 * Tests what surrounds the views: the frame of the screen, the log, the numbering of windows,
 * commands, and how the program reports trouble and ends. The keys and the screen do most of the
 * work, but the application runs within the test, so some tests also call it directly to log a
 * message, look up the current window or register an idle object. After such a call settle() lets
 * the program catch up before the screen is read.
 */
#include "app/application.h"
#include "core/exception.h"
#include "ui/idle.h"

#include "support/app/scenario.h"

namespace zq {
namespace {

// Returns an empty string when no window is open, which one test below relies on.
std::string current_title() {
    const zq_window* window = the_app().windows().current_window();
    return window ? window->description() : "";
}

TEST(shell, starts_with_the_menu_bar_the_log_and_the_key_line) {
    test::scenario zq({90, 25});
    zq.start();
    EXPECT_TRUE(zq.screen().row(0).starts_with(" File Edit Windows Help ")) << zq.screen().text();
    EXPECT_TRUE(zq.shows(" log window "));
    EXPECT_TRUE(zq.shows("appname = " + zq.dir.path("zq")));
    EXPECT_EQ(zq.screen().row(24),
              "1help    2        3open    4        5        6mode    7        8        9        0quit");
    EXPECT_EQ(zq.cell_at("couldn't load").foreground, 14);
}

TEST(shell, the_log_keeps_its_last_lines_and_scrolls) {
    test::scenario zq;
    zq.start();
    for (int line = 1; line <= 130; ++line)
        log_message(log_level::information, "line %d.", line);
    EXPECT_TRUE(zq.settle().screen().row(22).starts_with("║line 130."));
    EXPECT_TRUE(zq.press(key_down).screen().row(22).starts_with("║line 130."));
    // The top line is number 3, so the log has kept 128 of the lines and dropped the oldest. Rows
    // 2 to 22 show 21 of them, and a page down leads from 3 to 24.
    EXPECT_TRUE(zq.press({key_ctrl_pgup, key_up}).screen().row(2).starts_with("║line 3."));
    EXPECT_TRUE(zq.press({key_pgdn, key_right}).screen().row(2).starts_with("║ne 24."));

    zq.press(key_ctrl_w);
    // The log goes on collecting without a window and shows the message once it is opened again.
    log_message(log_level::error, "while closed");
    EXPECT_TRUE(zq.settle().lacks("log window"));
    EXPECT_TRUE(zq.shows("▒▒▒▒"));
    EXPECT_TRUE(zq.menu('w', 'g').shows("while closed"));
}

TEST(shell, windows_take_the_lowest_free_number_and_are_found_by_it) {
    test::scenario zq;
    zq.start({zq.dir.write("a", "a"), zq.dir.write("b", "b"), zq.dir.write("c", "c")});
    // The log is window 1 and the files are 2 to 4. Closing a frees 2, and as there is no window
    // 5, the last key leaves b current.
    zq.press({key_alt_2, key_alt_f3, key_alt_3, key_alt_5});
    EXPECT_EQ(current_title(), zq.dir.path("b"));

    EXPECT_TRUE(zq.press(key_alt_0).box_says("1│log window 3│" + zq.dir.path("b")));
    zq.press({key_down, key_enter});
    EXPECT_EQ(current_title(), zq.dir.path("c"));

    // The new file takes the free 2 rather than 5, and leaving it for the log and back finds it by
    // that number.
    zq.menu('f', 'n').press({key_down, key_enter}).press({key_alt_1, key_alt_2});
    EXPECT_EQ(current_title(), "Untitled");
}

TEST(shell, keys_are_harmless_without_any_window_and_on_a_tiny_screen) {
    for (const screen_size size : {screen_size{80, 25}, {12, 4}, {1, 1}}) {
        test::scenario zq(size);
        zq.start({zq.dir.write("data", "data")});
        // Each turn closes one window, the log or the file, so the last one sends the keys with
        // none open.
        for (int windows_left = 2; windows_left >= 0; --windows_left) {
            zq.press({key_space, key_enter, key_alt_0, key_enter, key_tab, key_left, key_backspace, key_pgdn, key_f2});
            zq.press({key_alt_f5, key_space, key_left, key_up, key_esc}).menu('h', 'a').press({key_esc, key_ctrl_w});
        }
        EXPECT_EQ(current_title(), "");
        EXPECT_EQ(zq.menu('f', 's').quit().exit_code, 0);
    }
}

TEST(shell, names_in_utf8_show_their_letters_and_can_be_typed_into_a_command) {
    test::scenario zq;
    zq.dir.write("Grüße Łódź", "content");
    // The screen has no Ł or ź and shows L and z instead, while ü, ß and ó appear as they are.
    EXPECT_TRUE(zq.start({"Grüße Łódź"}).shows("/Grüße Lódz ═"));
    EXPECT_TRUE(zq.press(key_alt_1).shows("/Grüße Lódz: done."));
    EXPECT_TRUE(zq.press(key_alt_0).box_says("/Grüße Lódz"));
    // The ü is typed as the single byte 81h but has to reach the command in UTF-8, or the pattern
    // would not match the name on disk.
    EXPECT_TRUE(zq.press({key_esc, key_alt_z}).type("cat Gr\x81*\n").shows("content"));

    EXPECT_TRUE(zq.press({key_ctrl_w, key_alt_z, key_down, key_enter}).shows("cat Grü*"));
    EXPECT_TRUE(zq.press(key_enter).shows("content"));
}

TEST(shell, the_about_box_says_what_holds) {
    test::scenario zq;
    zq.start().menu('h', 'a');
    EXPECT_TRUE(zq.box_says("zq links LZO, which is under the GNU GPL."));
    EXPECT_TRUE(zq.box_says("Once this box is closed, F1 opens the help."));
    // Within the box F1 does nothing yet; the same key opens the help after Enter.
    EXPECT_TRUE(zq.press(key_f1).shows("About zq"));
    EXPECT_TRUE(zq.press({key_enter, key_f1}).shows("($$ZQHELP) Top "));
}

TEST(shell, a_failed_allocation_is_reported_while_nothing_else_runs) {
    struct counter : Object {
        bool idle() override { return ++calls == 0; }
        int calls = 0;
    } background;

    test::scenario zq;
    zq.start().perform([&] {
        idle_register(background);
        // Calls the handler that operator new runs when it finds no memory, so nothing has to be
        // used up.
        std::get_new_handler()();
        idle_unregister(background);
    });
    EXPECT_TRUE(zq.box_says("the memory is getting low..."));
    EXPECT_TRUE(zq.press(key_enter).lacks("memory"));
    // The counter is registered just around the handler, so 0 means that no idle work ran during
    // the report, when it might have asked for more memory.
    EXPECT_EQ(background.calls, 0);
}

TEST(shell, an_escaping_exception_ends_the_program_without_saving) {
    struct thrower : Object {
        bool idle() override { throw zq_msg_exception("out of %s", "luck"); }
    } failing;

    test::scenario zq;
    zq.start().press(key_alt_0);
    // Registered with the window list still open, so the exception passes through a dialog on its
    // way out.
    idle_register(failing);
    EXPECT_EQ(zq.settle().result().exit_code, 1);
    EXPECT_EQ(zq.result().errors, "FATAL: unhandled exception: out of luck\n");
    // Not even the settings are written, which a normal quit saves.
    EXPECT_TRUE(zq.dir.names().empty());
}

} // namespace
} // namespace zq
