/*
 * Tests the work done while the program waits for keys: turns among registered objects, merged
 * repaints, and runs with a progress window. The fixture is itself a running_ui, so each test has
 * its own root and terminal. Idle objects tell by their result whether they did something, and
 * this decides when time is given up.
 */
#include "support/ui/running_ui.h"
#include "ui/idle.h"
#include "ui/message_box.h"
#include "ui/progress.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zq {
namespace {

class counting_terminal : public test::memory_terminal {
public:
    void yield() override { ++yields; }
    int yields = 0;
};

class worker : public zq_statictext {
public:
    bool idle() override {
        ++calls;
        if (work_left == 0)
            return false;
        set_text(std::to_string(--work_left) + " left");
        background_repaint.request();
        return true;
    }

    int calls = 0;
    int work_left = 0;
};

struct background : testing::Test, test::running_ui {
    worker& add_worker(int work) {
        auto& added = root().add<worker>(bounds{0, 0, 20, 1}, "");
        added.work_left = work;
        idle_register(added);
        return added;
    }
};

TEST_F(background, objects_take_turns_and_time_is_given_up_only_after_a_round_without_work) {
    // As the newest terminal it becomes the program's, so the yields are counted here, while the
    // drawing still goes to `term`.
    counting_terminal host;
    EXPECT_FALSE(idle_step());
    EXPECT_EQ(host.yields, 1);

    auto& lazy = add_worker(0);
    auto& busy = add_worker(3);
    // The turns alternate: lazy has the even steps and busy the odd ones, where its three pieces
    // of work are done at 1, 3 and 5. Steps 6 and 7 are a round without work, and time is given up
    // at the step after them.
    for (int step = 0; step < 8; ++step)
        EXPECT_EQ(idle_step(), step == 1 || step == 3 || step == 5);
    EXPECT_EQ(lazy.calls, 4);
    EXPECT_EQ(host.yields, 1);
    idle_step();
    EXPECT_EQ(host.yields, 2);

    // The removed view must get no more turns: busy had four calls, and both steps below go to it.
    root().remove(lazy);
    idle_step();
    idle_step();
    EXPECT_EQ(busy.calls, 6);
}

TEST_F(background, repaints_are_merged_and_the_last_is_not_dropped) {
    constexpr int slices = 20000;
    counting_terminal host;
    add_worker(slices);
    // The work may end with a repaint still pending, so the loop goes on until that is drawn too.
    // Otherwise the row could stay at an earlier count.
    while (idle_step() || background_repaint.pending()) {
    }
    EXPECT_EQ(term.row(0), "0 left");
    EXPECT_LT(term.show_count(), slices / 10);
}

TEST_F(background, work_goes_on_under_a_dialog_unless_that_is_exclusive) {
    // Closes whatever dialog is open at its first turn. An exclusive dialog gives it no turn, so
    // that one waits until the script's terminal throws.
    class closer : public Object {
        bool idle() override { return send_msg(*modal_root, msg_close_dialog, button_all).consumed(); }
    } closing;
    idle_register(closing);
    EXPECT_EQ(message_box(box_buttons::ok, "", run_mode::normal, text_align::left, ""), button_all);
    // The terminal gives up on a program that keeps waiting after the last key.
    EXPECT_THROW(message_box(box_buttons::ok, "", run_mode::exclusive, text_align::left, ""), std::runtime_error);
}

TEST_F(background, progress_is_shown_without_a_repaint_per_step) {
    int steps = 0;
    EXPECT_TRUE(run_with_progress([&](zq_text& progress) {
        progress.set_text("working");
        // Goes on for at least 20000 steps and until the text has reached the terminal, so the run
        // can't end with the text unshown.
        return ++steps < 20000 || !term.shows("working");
    }));
    EXPECT_TRUE(term.shows("ESC to cancel"));
    EXPECT_LT(term.show_count(), steps / 10);
}

TEST_F(background, esc_cancels_after_the_running_step_and_other_keys_are_dropped) {
    int steps = 0;
    term.press({'a', key_enter, key_esc});
    EXPECT_FALSE(run_with_progress([&](zq_text&) { return ++steps < 100; }));
    // One key is taken after each step: 'a', Enter, then Esc after the third.
    EXPECT_EQ(steps, 3);
}

TEST_F(background, runs_that_a_step_starts_share_its_window_and_end_with_it_at_esc) {
    std::vector<const zq_text*> windows;
    int inner_steps = 0;
    const auto outer = [&](zq_text& progress) {
        windows.push_back(&progress);
        return run_with_progress([&](zq_text& inner) {
            windows.push_back(&inner);
            return ++inner_steps % 2 != 0;
        });
    };
    // Each outer step records three windows: its own, and one for each of the two inner steps, as
    // the inner run ends at an even count. After two outer steps there are six, and the run ends.
    EXPECT_TRUE(run_with_progress([&](zq_text& progress) { return outer(progress) && windows.size() < 6; }));
    EXPECT_EQ(std::ranges::count(windows, windows.front()), 6);

    term.press(key_esc);
    windows.clear();
    EXPECT_FALSE(run_with_progress(outer));
    // One outer and one inner step ran before Esc, which ended both runs. The run after it
    // succeeds, so the cancelling doesn't carry over.
    EXPECT_EQ(windows.size(), 2U);
    EXPECT_TRUE(run_with_progress([](zq_text&) { return false; }));
}

} // namespace
} // namespace zq
