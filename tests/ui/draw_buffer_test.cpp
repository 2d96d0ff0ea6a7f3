#include "ui/screen.h"

#include "support/ui/memory_terminal.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(draw_buffer, a_colour_that_shows_through_never_hides_the_character) {
    struct {
        color_pair old, added, mixed;
    } const cases[] = {
        {0x0701, 0x0808, 0x0701}, {0x0701, 0x8604, 0x8604}, {0x0007, 0x0800, 0x0100}, {0x8700, 0x0887, 0x0087},
        {0x0701, 0x0108, 0x0102}, {0x0303, 0x0808, 0x0403}, {0x0808, 0x8888, 0x0808}, {0x0700, 0x0202, 0x0202},
    };
    for (const auto& [old, added, mixed] : cases)
        EXPECT_EQ(mix_color_pairs(old, added), mixed) << std::hex << old << " " << added;
}

TEST(draw_buffer, drawing_and_copying_are_clipped_on_every_side) {
    test::memory_terminal terminal({8, 4});
    screendrawbuf whole(terminal);
    whole.fill({-5, -5, 100, 100}, 0x0700, '.');

    drawbuf picture({10, 20, 4, 3});
    picture.fill({0, 0, 100, 100}, 0x0700, '#');
    EXPECT_EQ(picture.print_text(8, 21, 0x0700, "abcdefgh"), 4);
    EXPECT_EQ(picture.print_text_n(11, 22, 0x0700, 2, "xyz"), 2);
    EXPECT_EQ(picture.print_text(10, 23, 0x0700, "below"), 0);
    EXPECT_EQ(picture.print_text(10, 19, 0x0700, "above"), 0);

    whole.copy_from(picture, -1, -1, whole.area());
    whole.copy_from(picture, 5, 1, {6, 2, 100, 100});
    whole.copy_from(drawbuf({0, 0, 0, 3}), 0, 0, whole.area());
    whole.flush();
    EXPECT_EQ(terminal.text(), "def.....\n"
                               "xy#.....\n"
                               "......de\n"
                               "......xy\n");
}

TEST(screen, shows_nothing_before_a_flush_and_keeps_its_last_picture) {
    test::memory_terminal terminal({4, 2});
    {
        screendrawbuf whole(terminal);
        whole.print_text(0, 1, 0x0881, "last");
        EXPECT_FALSE(terminal.shows("last"));
        whole.flush();
        EXPECT_EQ(terminal.cell(0, 1), (screen_cell{'l', 7, 9}));
        EXPECT_TRUE(terminal.cursor().hidden);
    }
    EXPECT_EQ(terminal.row(1), "las");
    EXPECT_EQ(terminal.cursor(), (cursor_state{0, 1, false, false}));
}

} // namespace
} // namespace zq
