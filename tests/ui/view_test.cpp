#include "support/ui/running_ui.h"
#include "ui/group.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::ElementsAre;

// Does what the test tells it to.
class probe : public zq_view {
public:
    void draw() override {
        ++draws;
        if (paint)
            paint(*this);
    }
    void handle_msg(view_msg& msg) override {
        zq_view::handle_msg(msg);
        if (const auto handler = on_msg)
            handler(msg);
    }

    int draws = 0;
    std::function<void(zq_view&)> paint;
    std::function<void(view_msg&)> on_msg;
};

constexpr color_pair plain = make_color_pair(color::light_grey, color::black);
constexpr bounds cell{0, 0, 1, 1};

struct views : testing::Test, test::running_ui {
    probe& add_probe(zq_group& group, bounds area = cell, view_option options = view_option::selectable) {
        return group.add<probe>(area, options);
    }
};

TEST_F(views, drawing_is_clipped_to_the_view_and_its_owners) {
    auto& group = root().add<zq_group>(bounds{2, 0, 6, 2}, view_option::none);
    add_probe(group, {1, 0, 20, 20}).paint = [](zq_view& view) {
        EXPECT_EQ(view.print_text(-3, 0, plain, "abcdefghijk"), 5);
        EXPECT_EQ(view.print_text(-3, 0, plain, "ab"), 0);
        view.fill(3, 1, 100, 100, plain, '#');
        view.put_char(-1, 1, plain, '!');
        view.place_cursor(5, 0);
    };
    draw();
    EXPECT_EQ(term.row(0), "   defgh");
    EXPECT_EQ(term.row(1), "      ##");
    EXPECT_EQ(term.row(2), "");
    EXPECT_TRUE(term.cursor().hidden);
}

TEST_F(views, a_view_is_drawn_only_while_some_of_it_is_uncovered) {
    auto& below = add_probe(root(), {0, 0, 10, 1}, view_option::none);
    add_probe(root(), {5, 0, 5, 1}, view_option::none);
    add_probe(root(), {0, 0, 4, 1}, view_option::none);
    add_probe(root(), {0, 0, 10, 1}, view_option::transparent);
    draw();
    EXPECT_EQ(below.draws, 1);

    add_probe(root(), {4, 0, 1, 1}, view_option::none);
    below.mark_dirty();
    draw();
    EXPECT_EQ(below.draws, 1);
    EXPECT_TRUE(below.is_dirty());
}

TEST_F(views, an_own_buffer_is_repainted_when_dirty_or_when_more_of_it_comes_into_sight) {
    auto& view = add_probe(root(), {-2, 0, 4, 1}, view_option::own_buffer);
    view.paint = [](zq_view& self) { self.print_text(0, 0, plain, "abcd"); };
    draw();
    draw();
    EXPECT_EQ(view.draws, 1);
    EXPECT_EQ(term.row(0), "cd");
    view.move(2, 0);
    draw();
    EXPECT_EQ(term.row(0), "abcd");
}

TEST_F(views, children_follow_their_resize_rules) {
    auto& group = root().add<zq_group>(bounds{1, 1, 10, 10}, view_option::resizable);
    auto& child = add_probe(group, {5, 0, 4, 4}, view_option::resizable);
    child.set_resize_rule({on_resize::move, on_resize::stretch});
    group.resize(3, 2);
    EXPECT_EQ(child.get_bounds(), (bounds{9, 1, 4, 6}));
    group.resize(0, -20);
    EXPECT_EQ(child.height(), 1);
}

TEST_F(views, a_key_passes_the_pre_focus_and_post_handlers_until_one_takes_it) {
    std::vector<std::string> seen;
    const auto listen = [&](const char* name, view_option options, key_code taken) {
        add_probe(root(), cell, options).on_msg = [=, &seen](view_msg& msg) {
            if (msg.msg != msg_key_pressed)
                return;
            seen.emplace_back(name);
            if (msg.key() == taken)
                clear_msg(msg);
        };
    };
    listen("post", view_option::postprocess, key_none);
    listen("focused", view_option::selectable, 'f');
    listen("other", view_option::selectable, key_none);
    listen("pre", view_option::preprocess, 'p');
    type("xfp");
    EXPECT_THAT(seen, ElementsAre("pre", "focused", "post", "pre", "focused", "pre"));
}

TEST_F(views, tab_leaves_an_inner_group_at_its_ends_and_wraps_in_a_window) {
    auto& window = show<zq_window>({0, 0, 30, 10}, "", frame_style::plain);
    auto& first = add_probe(window);
    auto& inner = window.add<zq_group>(cell, view_option::selectable);
    auto& second = add_probe(inner);
    auto& third = add_probe(inner);
    for (const zq_view* expected : {&second, &third, &first}) {
        press(key_tab);
        EXPECT_EQ(root().focused_leaf(), expected);
    }
    for (const zq_view* expected : {&third, &second, &first}) {
        press(key_shift_tab);
        EXPECT_EQ(root().focused_leaf(), expected);
        EXPECT_EQ(first.has_focus() + second.has_focus() + third.has_focus(), 1);
    }
}

TEST_F(views, removing_a_child_passes_the_focus_on_and_an_empty_group_ignores_keys) {
    auto& group = show<zq_group>(cell, view_option::selectable);
    auto& first = add_probe(group);
    auto& second = add_probe(group);
    group.remove(first);
    EXPECT_TRUE(second.has_focus());
    group.remove(second);
    EXPECT_EQ(group.focused_leaf(), nullptr);
    EXPECT_FALSE(group.has_focus());
    press({key_tab, key_shift_tab, key_left, key_right});
}

TEST_F(views, an_exclusive_group_shows_and_serves_only_its_current_child) {
    auto& stack = show<zq_xgroup>({0, 0, 9, 9}, view_option::selectable);
    auto& first = add_probe(stack, {0, 0, 1, 1});
    auto& second = add_probe(stack, {5, 5, 1, 1});
    std::vector<msg_id> seen;
    first.on_msg = [&](view_msg& msg) { seen.push_back(msg.msg); };
    root().focus(second);
    press(key_tab);
    send_msg(root(), msg_dirty);
    EXPECT_EQ(first.draws, 0);
    EXPECT_EQ(second.draws, 1);
    EXPECT_THAT(seen, ElementsAre(msg_dirty));
}

TEST_F(views, a_handler_may_close_the_group_that_is_delivering_to_it) {
    auto& group = show<zq_group>(cell, view_option::selectable);
    add_probe(group, cell, view_option::postprocess);
    add_probe(group).on_msg = [&](view_msg& msg) {
        if (msg.msg == msg_key_pressed)
            root().remove(group);
    };
    press(key_tab);
    EXPECT_EQ(root().current_child(), nullptr);
}

TEST_F(views, queued_messages_forget_a_view_that_was_closed) {
    auto& view = add_probe(root());
    root().post_msg(view, {msg_log_changed});
    post_command(msg_close_window, &view);
    root().remove(view);
    while (root().deliver_queued_msg()) {
    }
    ASSERT_EQ(root().unhandled.size(), 1U);
    EXPECT_EQ(root().unhandled[0].data1.object<zq_view>(), nullptr);
}

TEST_F(views, a_disabled_view_gets_only_the_broadcasts_of_its_group) {
    auto& view = add_probe(root());
    view.disable();
    send_msg(view, msg_draw);
    EXPECT_EQ(view.draws, 0);
    draw();
    EXPECT_EQ(view.draws, 1);
}

} // namespace
} // namespace zq
