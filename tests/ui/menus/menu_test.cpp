#include "support/ui/running_ui.h"
#include "ui/commands.h"
#include "ui/menus/menu_bar.h"
#include "ui/menus/menu_window.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::ElementsAre;

constexpr menu_row file_rows[] = {
    {"~Open...", cmd_open, "F3"},
    menu_separator,
    {"~Save", cmd_save, {}, key_none, false},
    {"~Quit", cmd_quit, "Alt+Z", key_alt_z},
};
constexpr menu_row more_rows[] = {{"~Copy", cmd_copy}, {"~Paste", cmd_paste, "Ctrl+V", key_ctrl_v}};
constexpr menu_row local_rows[] = {{"~Goto", cmd_goto, "Ctrl+G", key_ctrl_g}};

class content_with_menu : public zq_view {
    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_get_local_menu)
            msg.answer(make<zq_context_menu>("~Local", local_rows));
    }
};

struct menus : testing::Test, test::running_ui {
    menus() {
        bar.add_menu(make<zq_context_menu>("~File", file_rows));
        auto edit = make<zq_context_menu>("~Edit");
        edit->add_submenu(make<zq_context_menu>("~More", more_rows));
        bar.add_menu(std::move(edit));
        bar.add_menu(make<zq_context_menu>("~Void"));
    }

    std::vector<msg_id> commands_after(std::initializer_list<key_code> keys) {
        root().unhandled.clear();
        press(keys);
        std::vector<msg_id> commands;
        for (const view_msg& msg : root().unhandled)
            commands.push_back(msg.msg);
        return commands;
    }

    zq_window& open_window_with_menu() {
        auto window = make<zq_window>(bounds{0, 10, 20, 5}, "", frame_style::plain);
        window->add<content_with_menu>(window->client_area(), view_option::selectable);
        return show(std::move(window));
    }

    zq_menu& bar = root().add<zq_menu>(bounds{0, 0, 80, 1});
};

TEST_F(menus, a_menu_opens_below_its_title) {
    term.press(key_alt_f).then([&] {
        EXPECT_THAT(term.text(), testing::StartsWith(" File Edit Void\n"
                                                     "╔═════════════╗\n"
                                                     "║ Open...  F3 ║\n"
                                                     "║─────────────║\n"
                                                     "║ Save        ║\n"
                                                     "║ Quit  Alt+Z ║\n"
                                                     "╚═════════════╝\n"));
    });
    press(key_esc);
    EXPECT_EQ(term.row(1), "");
}

TEST_F(menus, keys_choose_entries_and_post_their_commands) {
    EXPECT_THAT(commands_after({key_alt_f, key_enter}), ElementsAre(cmd_open));
    EXPECT_THAT(commands_after({key_alt_f, key_up, key_enter}), ElementsAre(cmd_quit));
    EXPECT_THAT(commands_after({key_alt_f, key_down, key_down, key_enter}), ElementsAre(cmd_quit));
    EXPECT_THAT(commands_after({key_alt_f, key_end, key_home, key_enter}), ElementsAre(cmd_open));
    EXPECT_THAT(commands_after({key_alt_f, 's'}), ElementsAre());
    EXPECT_THAT(commands_after({key_alt_v, key_right, 'q'}), ElementsAre(cmd_quit));
    EXPECT_THAT(commands_after({key_alt_f, key_left, key_up, key_down, key_end, key_enter}), ElementsAre());
    EXPECT_THAT(commands_after({key_alt_e, 'm', key_esc, key_enter, 'p'}), ElementsAre(cmd_paste));
    EXPECT_THAT(commands_after({key_alt_z, key_ctrl_v, key_f3}), ElementsAre(cmd_quit, cmd_paste));
}

TEST_F(menus, the_local_menu_comes_and_goes_with_the_focus) {
    root().remove(open_window_with_menu());
    bar.reserve_local_menu();
    zq_window& window = open_window_with_menu();
    EXPECT_EQ(term.row(0), " File Edit Void Local");
    EXPECT_THAT(commands_after({key_alt_f, key_left, 'g', key_ctrl_g}), ElementsAre(cmd_goto, cmd_goto));

    term.press(key_alt_l).then([&] { root().remove(window); });
    EXPECT_THAT(commands_after({key_right, key_left, key_enter, key_ctrl_g}), ElementsAre(cmd_goto));
    EXPECT_EQ(term.row(0), " File Edit Void");
}

TEST_F(menus, a_pop_up_near_the_bottom_moves_up) {
    term.then([&] { EXPECT_EQ(term.find("Paste"), (test::cell_position{11, 21})); }).press(key_esc);
    EXPECT_FALSE(popup_context_menu(10, 24, *make<zq_context_menu>("", more_rows)));
}

} // namespace
} // namespace zq
