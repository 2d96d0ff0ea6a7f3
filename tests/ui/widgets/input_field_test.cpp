#include "support/ui/running_ui.h"
#include "ui/clipboard.h"
#include "ui/widgets/form.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

struct edit_case {
    std::vector<key_code> keys;
    std::string text;
    std::string copied = {};
};

struct input_fields : testing::Test, test::running_ui {
    template <class Field> void check(const char* initial, int max_length, std::initializer_list<edit_case> cases) {
        for (const edit_case& each : cases) {
            SCOPED_TRACE(&each - cases.begin());
            clipboard_clear_all();
            auto& field = show<Field>({0, 0, 20, 1}, max_length);
            field.set_text(initial);
            for (const key_code key : each.keys)
                press(key);
            EXPECT_EQ(field.text(), each.text);
            EXPECT_EQ(clipboard_paste_data(), each.copied);
            root().remove(field);
        }
    }
};

TEST_F(input_fields, text_is_edited_selected_and_pasted) {
    check<zq_strinputfield>(
        "abcd", 6,
        {
            {{'x', 'y'}, "xy"},
            {{key_backspace}, ""},
            {{key_ins, key_alt_s, key_del}, ""},
            {{key_left, 'x', 'y', 'z'}, "abcxyd"},
            {{key_home, key_backspace, key_del, key_end, key_del, key_backspace}, "bc"},
            {{key_left, key_ins, 'x', 'y'}, "abcxy"},
            {{key_shift_left, key_alt_x}, "d", "abc"},
            {{key_home, key_shift_right, key_ctrl_del, 'x'}, "ax"},
            {{key_end, key_backspace, key_left, key_shift_home, key_ctrl_ins}, "abc", "ab"},
            {{key_end, key_backspace, key_home, key_alt_s, key_right, key_shift_right, key_alt_c}, "abc", "a"},
            {{key_left, key_left, 'x', key_del, key_alt_c}, "abxd", "abxd"},
            {{key_alt_c, key_home, key_shift_ins}, "ababcd", "abcd"},
            {{key_alt_c, key_left, key_alt_v, key_alt_d, 'x'}, "abcxd", "abcd"},
        });
}

TEST_F(input_fields, bytes_are_edited_nibble_by_nibble) {
    check<zq_hexinputfield>("\x12", 3,
                            {
                                {{'a', 'b', 'C', 'g', 'c', 'd', 'e'}, "\x12\xab\xcd"},
                                {{key_home, 'f'}, "\xf0\x12"},
                                {{key_home, key_ins, 'f'}, "\xf2"},
                                {{key_left, '9'}, "\x19"},
                                {{key_home, key_right, key_right, key_right, '3'}, "\x12\x30"},
                                {{'3', key_backspace}, "\x12"},
                                {{key_backspace, key_backspace}, ""},
                                {{key_del, key_up, key_backspace, key_right, key_del, '4'}, "\x40"},
                            });
}

TEST_F(input_fields, a_long_text_scrolls_with_the_cursor) {
    show<zq_strinputfield>({0, 0, 6, 1}, 20);
    type("abcdefg");
    EXPECT_EQ(term.row(0), "<efg");
    EXPECT_EQ(term.cursor(), (cursor_state{4, 0, false, false}));
    press({key_home, key_ins});
    EXPECT_EQ(term.row(0), " abcd>");
    EXPECT_EQ(term.cursor(), (cursor_state{1, 0, false, true}));
}

TEST_F(input_fields, up_and_down_move_by_rows_in_a_tall_field) {
    show<zq_strinputfield>({0, 0, 6, 2}, 20);
    type("abcdef");
    press({key_up, 'X', key_down, 'Y'});
    EXPECT_EQ(term.row(0), "<bXcd");
    EXPECT_EQ(term.row(1), " efY");
}

TEST_F(input_fields, attached_fields_show_the_same_bytes) {
    auto& form = show<zq_group>({0, 0, 20, 2}, view_option::selectable);
    auto& text = form.add<zq_strinputfield>(bounds{0, 0, 20, 1}, 10);
    form.add<zq_hexinputfield>(bounds{0, 1, 11, 1}, 10).attach(text);
    type("Hi\t2");
    EXPECT_EQ(term.row(1), " 48 69 20");
    EXPECT_EQ(term.cursor().x, 8);
    type("121");
    EXPECT_EQ(term.row(0), " Hi!!");
    EXPECT_EQ(term.row(1), "<21 21");
}

} // namespace
} // namespace zq
