/*
 * Drives list boxes and a pop-up list with key presses on a test terminal, then checks the rows
 * drawn, the entry under the cursor and which messages were consumed. The fixture adds running_ui
 * to a GoogleTest fixture, so each test shows its own list, presses keys and reads the screen
 * back. Some tests fill a text list with words; the scrolling tests use a list that makes its
 * texts on demand.
 */
#include "support/ui/running_ui.h"
#include "ui/widgets/list_popup.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::StartsWith;

// Each entry's text is its own number, so the top row tells how far the view has scrolled.
class number_list : public zq_listbox {
public:
    [[nodiscard]] int entry_count() const override { return count; }
    [[nodiscard]] std::string entry_text(int, int entry) const override {
        EXPECT_LT(entry, count);
        ++texts_asked;
        return std::to_string(entry);
    }

    int count = 0;
    // Mutable because entry_text is const and still has to count its calls.
    mutable int texts_asked = 0;
};

struct list_boxes : testing::Test, test::running_ui {
    template <class List = zq_text_listbox> List& show_words(std::initializer_list<std::string> words) {
        auto& list = show<List>({0, 0, 20, 5});
        for (const std::string& word : words)
            list.add_entry(list.entry_count(), {word});
        return list;
    }

    int top_row() { return std::stoi(term.row(0)); }
};

TEST_F(list_boxes, moving_in_a_huge_list_asks_only_for_the_rows_shown) {
    auto& list = show<number_list>({0, 0, 20, 10});
    list.count = 1000000;
    const std::tuple<key_code, int, int> steps[] = {
        {key_up, 0, 0},
        {key_pgdn, 0, 9},
        {key_down, 1, 10},
        {key_end, 999990, 999999},
        {key_pgup, 999990, 999990},
        {key_up, 999989, 999989},
        {key_ctrl_pgup, 0, 0},
    };
    for (const auto& [key, top, cursor] : steps) {
        press(key);
        EXPECT_EQ(top_row(), top);
        EXPECT_EQ(list.cursor_entry(), cursor);
    }
    // Seven steps with ten rows each come to about 70 texts; walking over the million entries
    // would go far beyond 100.
    EXPECT_LT(list.texts_asked, 100);
    EXPECT_TRUE(term.row(0).ends_with("▲"));
}

TEST_F(list_boxes, a_jump_puts_the_entry_on_top_or_near_the_end_in_the_last_row) {
    auto& list = show<number_list>({0, 0, 20, 10});
    list.count = 100;
    // Each jump starts from the view the last one left: 59 is already shown below 50, 95 lands in
    // the last row with 86 on top, and 1000 stops at the last page, 90 to 99.
    for (const auto& [entry, top] : {std::pair{50, 50}, {59, 50}, {95, 86}, {1000, 90}}) {
        list.goto_position(entry);
        draw();
        EXPECT_EQ(top_row(), top);
    }
    // The cursor is far past the new end, so update() has to bring it back to the last entry, 2.
    list.count = 3;
    list.update();
    draw();
    EXPECT_THAT(term.text(), StartsWith("0\n1\n2\n\n"));
    EXPECT_EQ(list.cursor_entry(), 2);
}

TEST_F(list_boxes, typing_finds_and_tab_completes) {
    auto& list = show_words({"other", "abcd", "abce", "Abx"});
    // Tab extends "a" to "abc", which "abcd" and "abce" share; "Abx" does not count, as this list
    // heeds case. The terminal cursor then stands in column 3.
    type("a\t");
    EXPECT_EQ(list.cursor_entry(), 1);
    EXPECT_EQ(term.cursor(), (cursor_state{3, 1, false, false}));
    EXPECT_FALSE(send_msg(list, msg_key_pressed, 'z').consumed());
    type("e");
    EXPECT_EQ(list.cursor_entry(), 2);
    press(key_backspace);
    EXPECT_EQ(list.cursor_entry(), 1);
    // Moving the cursor ends the search, so the terminal cursor hides and tab is no longer
    // consumed.
    press(key_up);
    EXPECT_TRUE(term.cursor().hidden);
    EXPECT_FALSE(send_msg(list, msg_key_pressed, key_tab).consumed());
}

TEST_F(list_boxes, quick_find_may_ignore_case_and_stops_at_its_limit) {
    const std::string stem(120, 'x');
    auto& list = show_words<zq_itext_listbox>({"ab", "Abx", stem + "1", stem + "2"});
    type("aBX");
    EXPECT_EQ(list.cursor_entry(), 1);
    press({key_home, 'x', key_tab});
    // The long words differ only at their 121st character. The cursor stays on the first of them,
    // so the search must have stopped growing before that.
    type(std::string(21, 'x') + "2");
    EXPECT_EQ(list.cursor_entry(), 2);
}

TEST_F(list_boxes, columns_line_up_with_their_titles_and_scroll_sideways) {
    auto& title = root().add<zq_listbox_title>(bounds{0, 0, 14, 1}, std::vector<std::string>{"Type", "Name"});
    auto& list = show<zq_text_listbox>({0, 1, 14, 3}, 2);
    list.attach_title(title);
    list.add_entry(0, {"a", "short"});
    list.add_entry(1, {"bb", "much longer"});
    draw();
    EXPECT_THAT(term.text(), StartsWith("Type │ Name\na    │ short\nbb   │ much l>\n"));
    // Two steps drop two columns on the left; '<' and '>' tell that text goes on that way.
    press({key_right, key_right});
    EXPECT_EQ(term.row(2), "<  │ much lon>");
    root().remove(title);
    draw();
}

TEST_F(list_boxes, sorting_keeps_the_cursor_on_its_entry) {
    auto& list = show<zq_text_listbox>({0, 0, 20, 5}, 2);
    list.add_entry(7, {"b", "1"});
    list.add_entry(8, {"a", "1"});
    list.add_entry(9, {"a", "2"});
    list.goto_id(8);
    // The second key swaps its operands to sort column 1 downwards.
    list.sort({{0}, {1, [](std::string_view a, std::string_view b) { return b.compare(a); }}});
    draw();
    EXPECT_THAT(term.text(), StartsWith("a │ 2\na │ 1\nb │ 1\n"));
    // Entries 8 and 7 now tie on "1"; 8 stays ahead only if ties keep their order.
    list.sort({{1}});
    EXPECT_EQ(list.cursor_entry(), 0);
    EXPECT_EQ(list.cursor_id(), 8);
}

TEST_F(list_boxes, a_saved_position_is_restored_even_after_the_list_has_shrunk) {
    auto& list = show_words({"a", "b", "c"});
    press(key_end);
    list.save_view_state();
    // No view takes the message, so it ends up here: data1 holds the state, data2 the list it
    // belongs to.
    const view_msg& pushed = root().unhandled.at(0);
    EXPECT_EQ(pushed.data2.object<zq_view>(), &list);
    press(key_home);
    send_msg(list, msg_restore_view_state, pushed.data1.object<Object>());
    EXPECT_EQ(list.cursor_entry(), 2);
    list.clear_all();
    send_msg(list, msg_restore_view_state, pushed.data1.object<Object>());
    EXPECT_EQ(list.cursor_entry(), std::nullopt);
}

TEST_F(list_boxes, a_pop_up_keeps_a_new_choice_only_when_accepted) {
    auto& popup = show<zq_listpopup>({5, 5, 12, 1});
    std::vector<int> changes;
    popup.on_change([&](int choice) { changes.push_back(choice); });
    for (const char* text : {"one", "two", "three"})
        popup.add_string(text);
    term.press(key_down).then([&] { EXPECT_EQ(term.find("three"), (test::cell_position{6, 8})); });
    press(key_esc);
    EXPECT_EQ(popup.selected_text(), "one");
    // Down opens the list one entry further on, at "two", which enter accepts.
    press({key_down, key_enter, key_up, 't', 'h', key_enter});
    EXPECT_EQ(term.row(5), "     three      ↓");
    // The choice dropped with esc was not reported.
    EXPECT_EQ(changes, (std::vector{1, 2}));
}

} // namespace
} // namespace zq
