#include "viewers/text/text_viewer.h"

#include "support/ui/running_ui.h"
#include "ui/clipboard.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

class text_viewer : public testing::Test, protected test::running_ui {
protected:
    void open(std::string_view content) {
        viewer = &show<zq_text_viewer>(bounds{0, 0, 20, 4}, make_memory_text(content));
    }

    void expect_cursor_after(key_code key, text_pos expected) {
        press(key);
        EXPECT_EQ(viewer->get_cursor_pos(), expected);
    }

    // Dismisses the box that is open by then.
    void expect_box(const char* text) {
        term.then([=, this] { EXPECT_TRUE(term.shows(text)) << term.text(); }).press(key_enter);
    }

    // '#' for each cell of the row that has the background of the selection.
    std::string selected_cells(int row) {
        std::string cells;
        for (int x = 0; x < viewer->width(); ++x)
            cells += term.cell(x, row).background == to_underlying(color::light_grey) ? '#' : ' ';
        return cells.erase(cells.find_last_of('#') + 1);
    }

    zq_text_viewer* viewer = nullptr;
};

TEST_F(text_viewer, tabs_follow_the_setting_within_its_limits) {
    open(std::string("ab\tc\0d", 6));
    for (const auto& [setting, column] : {std::pair{8, 8}, {0, 3}, {40, 16}, {-1, 16}}) {
        test::set_config_dword("editor/tab size", setting);
        broadcast_msg(root(), msg_config_changed);
        draw();
        EXPECT_EQ(term.row(0), "ab" + std::string(column - 2, ' ') + "c d");
    }
    press({key_right, key_right, key_right});
    expect_cursor_after(key_right, {0, 2});
}

TEST_F(text_viewer, the_view_scrolls_to_keep_the_cursor_in_sight) {
    open("\t0123456789abcdefghi\n1\n2\n3\n4\n5\n6\n7\n8");
    press(key_end);
    EXPECT_EQ(term.row(0), "0123456789abcdefghi");
    EXPECT_EQ(term.row(1), "");

    press({key_home, key_down, key_pgdn});
    EXPECT_EQ(term.row(0), "3");
    EXPECT_EQ(viewer->get_cursor_pos().line, 4U);
    expect_cursor_after(key_pgdn, {8, 0});
    expect_cursor_after(key_down, {8, 0});
    EXPECT_EQ(term.row(0), "5");

    viewer->resize(0, -2);
    draw();
    EXPECT_EQ(term.row(0), "7");
    expect_cursor_after(key_pgup, {7, 0});
    expect_cursor_after(key_ctrl_pgup, {0, 0});
    expect_cursor_after(key_ctrl_pgdn, {8, 0});
}

TEST_F(text_viewer, words_are_found_across_lines) {
    open(" a_1+b\n\n  c.");
    for (const text_pos expected : {text_pos{0, 1}, {0, 5}, {2, 2}, {2, 2}})
        expect_cursor_after(key_ctrl_right, expected);
    for (const text_pos expected : {text_pos{0, 5}, {0, 1}, {0, 1}})
        expect_cursor_after(key_ctrl_left, expected);
}

TEST_F(text_viewer, shift_or_the_select_mode_drags_an_end_of_the_selection) {
    open("abc\r\ndef\nghi");
    press({key_right, key_shift_down, key_shift_right, key_alt_c});
    EXPECT_EQ(clipboard_paste_data(), "bc\r\nde");
    EXPECT_EQ(selected_cells(0), " " + std::string(19, '#'));
    EXPECT_EQ(selected_cells(1), "##");

    press({key_alt_s, key_up, key_left, key_left, key_shift_down});
    EXPECT_EQ(viewer->get_selection(), (text_range{{0, 0}, {0, 1}}));
}

TEST_F(text_viewer, goes_to_a_line_given_as_an_expression) {
    open("a\nb\nc");
    term.press(key_ctrl_j).type("1+2\n").press(key_ctrl_j).type("1+\n").press(key_ctrl_j).type("0\n");
    expect_box("no such line: 0!");
    term.press(key_ctrl_j).type("4\n");
    expect_box("no such line: 4!");
    run_script();
    EXPECT_EQ(viewer->get_cursor_pos().line, 2U);
}

} // namespace
} // namespace zq
