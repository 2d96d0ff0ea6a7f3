/*
 * Checks a window's frame, its scroll bar and its move and resize modes by reading the terminal's
 * rows and the window's bounds. scrolled_content plays the scrollable view: it answers the
 * window's queries with a fixed position text or with the thumb a test has set. The percentages
 * behind a thumb are tested on their own, without a window.
 */
#include "support/ui/running_ui.h"
#include "ui/commands.h"
#include "ui/widgets/form.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

class scrolled_content : public zq_view {
public:
    void handle_msg(view_msg& msg) override {
        if (msg.msg != msg_scroll_info)
            return;
        if (msg.data1.number<scroll_query>() == scroll_query::position_text)
            msg.answer("1:1");
        else
            msg.answer(thumb);
    }

    scroll_thumb thumb;
};

struct windows : testing::Test, test::running_ui {};

TEST_F(windows, the_frame_shows_close_box_title_number_and_focus) {
    auto& window = show<zq_window>({0, 0, 26, 3}, "log", numbered_window_frame, 12);
    EXPECT_EQ(term.row(0), "╔═[■]═════ log ═════12═══╗");
    window.set_title("/a/very/long/file/name");
    // The new window takes the focus, so the first frame changes to single lines. At 14 columns
    // the new frame has no room for its number.
    show<zq_window>({0, 3, 14, 3}, "narrow", numbered_window_frame, 1);
    EXPECT_EQ(term.row(0), "┌─[■]─ ...le/name ──12───┐");
    EXPECT_EQ(term.row(3), "╔═[■]═ ... ══╗");
}

TEST_F(windows, scroll_bar_and_position_text_follow_the_content) {
    auto& window = show<zq_window>({0, 0, 8, 8}, "", frame_style::plain);
    window.add_vertical_scrollbar();
    window.set_position_text(make<zq_statictext>(bounds{1, 6, 3, 1}, ""));
    auto& content = window.add<scrolled_content>(window.client_area(), view_option::selectable);
    draw();
    // The thumb is still at its default, for which no bar is drawn.
    EXPECT_EQ(term.row(1), "║      ║");
    EXPECT_EQ(term.row(7), "╚═1:1══╝");

    const auto thumb_rows = [&](scroll_thumb thumb) {
        content.thumb = thumb;
        draw();
        std::string rows;
        // The arrows take rows 1 and 6, which leaves these four for the thumb.
        for (int y = 2; y <= 5; ++y)
            rows += term.row(y).ends_with("▒") ? '#' : '.';
        return rows;
    };
    EXPECT_EQ(thumb_rows({0, 50}), "##..");
    // One percent of four rows would be none, but the thumb keeps at least one row.
    EXPECT_EQ(thumb_rows({50, 1}), "..#.");
    EXPECT_EQ(thumb_rows({99, 1}), "...#");
    EXPECT_TRUE(term.row(1).ends_with("▲"));
    EXPECT_TRUE(term.row(6).ends_with("▼"));
}

TEST(percent_thumb, covers_start_middle_end_and_huge_contents) {
    const auto thumb = [](std::uint64_t start, std::uint64_t size, std::uint64_t total) {
        const auto result = percent_thumb(start, size, total);
        // A pair of -1 stands for no thumb, as with empty content or content that fits whole.
        return result ? std::pair(result->position, result->size) : std::pair(-1, -1);
    };
    EXPECT_EQ(thumb(0, 10, 0), std::pair(-1, -1));
    EXPECT_EQ(thumb(0, 10, 10), std::pair(-1, -1));
    EXPECT_EQ(thumb(25, 10, 50), std::pair(50, 20));
    // 48 of 50 is 96%, but with a size of 20 the position is held at 80, so that both stay within
    // 100.
    EXPECT_EQ(thumb(48, 10, 50), std::pair(80, 20));
    // Multiplying 2^62 by 100 would overflow 64 bits.
    EXPECT_EQ(thumb(1ULL << 62, 1ULL << 61, 1ULL << 63), std::pair(50, 25));
}

TEST_F(windows, keys_move_and_resize_within_limits_and_do_not_reach_the_content) {
    auto& window = show<zq_window>({2, 2, 50, 7}, "title", numbered_window_frame);
    auto& field = window.add<zq_strinputfield>(bounds{0, 0, 10, 1}, 10);
    // Ctrl-right moves 5 columns and left takes one back, so x goes from 2 to 6, while y stops at
    // 0.
    press({key_ctrl_f5, key_ctrl_up, key_up, key_ctrl_right, key_left, 'x'});
    EXPECT_TRUE(term.shows("(moving) - hit space to resize"));
    EXPECT_EQ(window.get_bounds(), (bounds{6, 0, 50, 7}));
    EXPECT_EQ(field.get_bounds(), (bounds{7, 1, 10, 1}));

    // Two steps up would make the height 5, but it stops at 6.
    press({key_space, key_up, key_up, key_right});
    EXPECT_TRUE(term.shows("(resizing) - hit space to move"));
    EXPECT_EQ(window.get_bounds(), (bounds{6, 0, 51, 6}));

    press(key_space);
    for (int i = 0; i < 20; ++i)
        press({key_ctrl_left, key_ctrl_down});
    // One column stays on the screen: -50 + 51 = 1.
    EXPECT_EQ(window.get_bounds(), (bounds{-50, 24, 51, 6}));
    press({key_esc, 'y'});
    // The 'x' typed in the moving mode is not in the field.
    EXPECT_EQ(field.text(), "y");
}

TEST_F(windows, a_fixed_window_stays_out_of_the_drag_modes) {
    auto& window = show<zq_window>({2, 2, 30, 7}, "title", fixed_dialog_frame);
    // The command is consumed although no mode starts, and the next key leaves the window where it
    // is.
    EXPECT_TRUE(send_msg(root(), cmd_size_move).consumed());
    press(key_down);
    EXPECT_EQ(window.get_bounds(), (bounds{2, 2, 30, 7}));
}

} // namespace
} // namespace zq
