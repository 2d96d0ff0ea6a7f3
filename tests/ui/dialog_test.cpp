#include "support/ui/running_ui.h"
#include "ui/commands.h"
#include "ui/dialog_data.h"
#include "ui/input_box.h"
#include "ui/message_box.h"
#include "ui/registry_dialogs.h"
#include "ui/widgets/color_block.h"
#include "ui/widgets/form.h"
#include "ui/widgets/list_popup.h"
#include "ui/widgets/tree_view.h"

#include <gtest/gtest.h>

#include <random>

namespace zq {
namespace {

struct dialogs : testing::Test, test::running_ui {};

// One of every widget that carries data.
struct full_form {
    owned<zq_dialog> dialog = make_dialog({60, 20}, "form");
    zq_strinputfield& name = add_field(*dialog, {1, 1, 12, 1}, "~name", 20, history_id::expression);
    zq_hexinputfield& hex = dialog->add<zq_hexinputfield>(bounds{20, 1, 12, 2}, 20);
    zq_checkboxes& checks = add_checkboxes(*dialog, {1, 3, 30, 2}, {"~first", "~second", "~third"});
    zq_radioboxes& radios =
        dialog->add<zq_radioboxes>(bounds{1, 6, 30, 2}, std::array<std::string_view, 3>{"one", "two", "three"});
    zq_color_block& colors = dialog->add<zq_color_block>(bounds{35, 1, 16, 5}, color::red);
    zq_listpopup& popup = dialog->add<zq_listpopup>(bounds{1, 9, 12, 1});
    zq_text_listbox& list = dialog->add<zq_text_listbox>(bounds{20, 9, 12, 2});
    zq_static_treeview& tree = dialog->add<zq_static_treeview>(bounds{35, 9, 12, 2}, "tree");

    full_form() {
        hex.attach(name);
        add_ok_cancel(*dialog);
    }

    void fill_lists() {
        for (const char* text : {"red", "green", "blue"}) {
            popup.add_string(text);
            list.add_entry(0, {text});
            tree.add_node(tree.add_node(tree_root, text), text);
        }
    }
};

struct full_record {
    inputfield_data name;
    inputfield_data hex;
    checkboxes_data checks;
    radioboxes_data radios;
    color_block_data colors;
    listpopup_data popup;
    listbox_data list;
    treeview_data tree;
};

TEST_F(dialogs, values_go_in_and_out_as_one_record_in_tab_order) {
    full_form form;
    form.fill_lists();
    EXPECT_EQ(form.dialog->data_size(), sizeof(full_record));
    import_record(*form.dialog, full_record{{3, "abcdef"}, {}, {0b001}, {1}, {0x81}, {1}, {0, 1}, {}});

    term.then([&] {
        for (const char* shown : {" abc", " 61 62 63", "[X] first   [ ] third", "(•) two", "green      ↓"})
            EXPECT_TRUE(term.shows(shown)) << shown << '\n' << term.text();
    });
    term.press({key_end, 'd', key_alt_t, key_up, key_space, key_tab, key_down, key_tab, key_right, key_tab});
    term.press({key_down, key_enter, key_tab, key_end, key_tab, key_down, key_alt_k});
    ASSERT_EQ(form.dialog->run_dialog(), button_ok);

    const auto record = export_record<full_record>(*form.dialog);
    EXPECT_EQ(std::string(record.name.text, +record.name.length), "abcd");
    EXPECT_EQ(+record.hex.length, 0);
    EXPECT_EQ(+record.checks.mask, 0b111U);
    EXPECT_EQ(+record.radios.selected, 2);
    EXPECT_EQ(+record.colors.color, 0x82);
    EXPECT_EQ(+record.popup.id, 2);
    EXPECT_STREQ(record.popup.text, "blue");
    EXPECT_EQ(+record.list.top_entry, 1);
    EXPECT_EQ(+record.list.cursor_entry, 2);
    EXPECT_EQ(form.tree.node_text(record.tree.selected_node), "green");
}

TEST(dialog_robustness, no_key_crashes_a_widget_full_or_empty_on_any_screen) {
    for (const screen_size size : {screen_size{80, 25}, screen_size{7, 3}}) {
        for (const bool filled : {false, true}) {
            test::running_ui ui(size);
            add_history_entry(history_id::expression, "earlier");
            full_form form;
            if (filled)
                form.fill_lists();
            std::mt19937 random(size.columns + filled);
            constexpr key_code other_keys[] = {
                key_tab, key_shift_tab, key_enter, key_esc,   key_backspace, key_space, 'a',       '7',
                '*',     'g',           key_alt_c, key_alt_v, key_alt_s,     key_alt_x, key_alt_n, key_ctrl_f5};
            for (int i = 0; i < 4000; ++i) {
                const int cursor_key = key_left + static_cast<int>(random() % (key_shift_del - key_left + 1));
                ui.term.press(random() % 2 ? cursor_key : other_keys[random() % std::size(other_keys)]);
            }
            ui.term.press({key_esc, key_esc, key_esc, key_esc});
            bool keys_left = true;
            ui.term.then([&] { keys_left = false; }).press(key_esc);
            while (keys_left)
                form.dialog->run_dialog();
            EXPECT_LE(form.name.text().size(), 20U);
        }
    }
}

TEST_F(dialogs, the_focus_returns_afterwards_unless_its_view_was_closed) {
    auto& first = show<zq_window>({0, 0, 10, 5}, "", frame_style::plain);
    auto& second = show<zq_window>({0, 0, 10, 5}, "", frame_style::plain);
    term.then([&] { EXPECT_FALSE(second.has_focus()); }).press(key_esc);
    error_box("x");
    EXPECT_TRUE(second.has_focus());

    term.then([&] { root().remove(second); }).press(key_esc);
    error_box("x");
    EXPECT_TRUE(first.has_focus());
    EXPECT_EQ(modal_root, application);
}

TEST_F(dialogs, commands_for_the_application_wait_until_the_dialog_has_ended) {
    post_command(cmd_quit);
    term.press({'x', key_esc});
    error_box("x");
    EXPECT_TRUE(root().unhandled.empty());
    EXPECT_TRUE(root().deliver_queued_msg());
}

TEST_F(dialogs, an_exception_leaves_the_application_as_it_was) {
    term.then([] { throw std::runtime_error("thrown in the loop"); });
    EXPECT_THROW(error_box("x"), std::runtime_error);
    EXPECT_EQ(modal_root, application);
    EXPECT_TRUE(root().children().empty());
}

TEST_F(dialogs, a_message_box_answers_the_value_of_its_button) {
    using enum box_buttons;
    const struct {
        box_buttons buttons;
        std::vector<key_code> keys;
        int result;
    } cases[] = {
        {ok | cancel, {key_enter}, button_ok},        {ok | cancel, {key_tab, key_space}, button_cancel},
        {ok | yes, {'y', key_esc}, button_cancel},    {yes | no | cancel, {key_right, key_enter}, button_no},
        {yes | no | cancel, {key_alt_y}, button_yes}, {yes | skip | all | none, {'s'}, button_skip},
        {yes | skip | all | none, {'a'}, button_all}, {yes | skip | all | none, {'n'}, button_none},
    };
    for (const auto& each : cases) {
        for (const key_code key : each.keys)
            term.press(key);
        EXPECT_EQ(message_box_printf(each.buttons, "title", "text"), each.result);
        EXPECT_TRUE(term.script_finished());
    }
}

TEST_F(dialogs, a_message_box_is_centred_and_sized_for_its_text) {
    term.then([&] {
        EXPECT_EQ(term.row(9), "            ╔═[■]═══════════════ confirmation ════════════════════╗");
        EXPECT_EQ(term.row(10), "            ║                     delete 3 ?                      ║");
        EXPECT_EQ(term.row(13), "            ║                   Yes   ▄    No   ▄                 ║");
        EXPECT_EQ(term.row(14), "            ║                  ▀▀▀▀▀▀▀▀  ▀▀▀▀▀▀▀▀                 ║");
    });
    term.press('n');
    EXPECT_FALSE(confirmation_box("delete %d ?", 3));

    const std::string long_line(110, 'x');
    term.then([&] { EXPECT_TRUE(term.shows("the end")); }).press(key_enter);
    error_box("%s\n%s\n%s\nthe end", long_line, long_line, long_line);
}

TEST_F(dialogs, an_input_box_changes_its_text_and_history_only_when_accepted) {
    std::string text = "old";
    term.type("new").press(key_esc);
    EXPECT_FALSE(input_box("title", "label", text, 4, history_id::file_name));
    EXPECT_EQ(history_size(history_id::file_name), 0U);
    term.type("\n");
    EXPECT_TRUE(input_box("title", "label", text, 4));
    EXPECT_EQ(text, "old");
    term.type("longer\n");
    EXPECT_TRUE(input_box("title", "label", text, 4, history_id::file_name));
    EXPECT_EQ(text, "long");
    EXPECT_EQ(history_entry(history_id::file_name, 0).text(), "long");
}

TEST_F(dialogs, a_dword_setting_takes_only_a_whole_decimal_number) {
    const std::pair<const char*, std::int32_t> cases[] = {{"-12", -12}, {" +7", 7}, {"0x10", 5},
                                                          {"3 ", 5},    {"\b", 5},  {"4294967296", 5}};
    for (const auto& [typed, expected] : cases) {
        std::int32_t value = 5;
        term.type(typed).press(key_enter);
        EXPECT_EQ(registry_dialogs().edit_dword(value), expected != 5) << typed;
        EXPECT_EQ(value, expected) << typed;
    }
}

TEST_F(dialogs, a_palette_entry_is_chosen_in_two_colour_blocks) {
    color_pair value = make_color_pair(color::white, color::blue);
    term.press(key_down).then([&] { EXPECT_TRUE(term.shows(">transparent<")); });
    term.press({key_alt_b, key_up, key_right, key_right, key_right, key_down, key_down, key_enter});
    EXPECT_TRUE(registry_dialogs().edit_palette_entry(value));
    EXPECT_EQ(value, make_color_pair(color::transparent, color::light_cyan));

    term.press({key_left, key_esc});
    EXPECT_FALSE(registry_dialogs().edit_palette_entry(value));
    term.press({key_left, key_enter});
    EXPECT_TRUE(registry_dialogs().edit_palette_entry(value));
    EXPECT_EQ(foreground_of(value), color::white);
}

} // namespace
} // namespace zq
