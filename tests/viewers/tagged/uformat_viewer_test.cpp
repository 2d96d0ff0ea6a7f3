/*
 * Drives a page of tagged fields with key presses and checks the drawn rows, the cursor offsets
 * and the bytes. The fixture stacks a modifier that holds edits on five bytes of disk, and a
 * format group that claims the first four of them shows the page. Tests read content() for the
 * edited state and disk for what was saved. Input for a window that opens during a call is queued
 * on term before that call.
 */
#include "viewers/tagged/uformat_viewer.h"

#include "core/streams/memory_file.h"
#include "support/files.h"
#include "support/ui/running_ui.h"
#include "ui/commands.h"
#include "viewers/format_group.h"
#include "viewers/layers/modifier.h"
#include "viewers/lines/collapsable_sub.h"
#include "viewers/lines/mask_sub.h"
#include "viewers/view_chooser.h"

#include <gtest/gtest.h>
#include <random>

namespace zq {
namespace {

constexpr bounds page_area{0, 0, 80, 6};
// 0x300 is 03 00 in big-endian order and 00 03 in the other, so the written bytes tell which order
// was used.
constexpr text_table_row machines[] = {{1, "first"}, {2, "second"}, {0x300, "third"}};
// The numbers are bit positions: 9 stands for 0x0200.
constexpr text_table_row attributes[] = {{flags_title, "attributes"}, {0, "lowest"}, {9, "tenth"}};
constexpr field_mask_entry header[] = {
    {"machine", {tag_make_edit_word(0), " ", tag_make_desc_word(0, machines)}},
    {"heading"},
    {"flags", {tag_make_edit_word(2), " ", tag_make_flags(2, word_field, attributes)}},
};

class format_with_range : public zq_format_group {
    std::vector<zq_format_loc> format_locations() override { return {{"toy", 0, 4}}; }
};

// A page as a big-endian format would build it.
class header_page : public testing::Test, protected test::running_ui {
protected:
    void SetUp() override {
        auto made = make<zq_uformat_viewer>(page_area, "page", viewer_capability::edit_search, *file, group.get());
        page = made.get();
        auto& fields = page->add_sub<zq_mask_sub>(0);
        fields.add_line("* title");
        fields.add_field_lines(header, 0, byte_order::big_endian);
        auto notes = make<zq_mask_sub>(*file, 1);
        for (int i = 0; i < 10; ++i)
            notes->add_line("note " + std::to_string(i));
        notes->add_line(tagged_line(std::string(100, '.')) << tag_make_edit_byte(4) << "!");
        page->add_sub<zq_collapsable_sub>(std::move(notes), "notes");
        group->insert_view(std::move(made));
        shown_group = &show(std::move(group));
    }
    // Members are destroyed before the base class that provides root(), so the group has to leave
    // the screen here or it would outlive the file it reads.
    void TearDown() override { root().remove(*shown_group); }

    byte_vector content() { return file->bytes_at(0, file->get_size()); }

    // Word 0x0002 for the machine, word 0 for the flags, and 0x55 at offset 4, just outside the
    // claimed range. The file is built on disk and the group on the file, so the order of these
    // members matters.
    owned<zq_mem_file> disk = make<zq_mem_file>(test::from_hex("0002 0000 55"), access_mode::read);
    owned<zq_streamfile_modifier> file = make<zq_streamfile_modifier>(*disk);
    owned<format_with_range> group = make<format_with_range>(page_area, viewer_group_options, "toy", *file);
    zq_view* shown_group = nullptr;
    zq_uformat_viewer* page = nullptr;
};

TEST_F(header_page, the_cursor_keeps_to_tags_and_only_the_lines_scroll_where_there_are_none) {
    EXPECT_EQ(page->current_offset(), 0U);
    press(key_down);
    EXPECT_EQ(page->current_offset(), 2U);
    press({key_down, key_enter});
    EXPECT_EQ(term.row(4), "[-] notes");
    press({key_pgdn});
    EXPECT_EQ(term.row(0), "  note 1");
    press({key_down, key_down, key_down});
    EXPECT_EQ(term.row(0), "  note 4");
    press(key_down);
    EXPECT_EQ(page->current_offset(), 4U);
    EXPECT_EQ(term.row(5), "<" + std::string(76, '.') + "55!");
    press({key_down, key_pgdn, key_ctrl_left});
    EXPECT_TRUE(term.row(5).ends_with("..>"));
    press(key_ctrl_pgup);
    EXPECT_EQ(page->current_offset(), 0U);
    EXPECT_EQ(page->top().line.position, 0U);
}

// The g is no hex digit and leaves the cursor at 52, after two digits. Then 34 completes the first
// word, and ab runs on into the high byte of the flags.
TEST_F(header_page, typing_runs_through_the_digits_and_on_to_the_next_field) {
    press(key_f4);
    EXPECT_EQ(term.cursor().x, 50);
    type("12g");
    EXPECT_EQ(term.cursor().x, 52);
    type("34ab");
    EXPECT_EQ(content(), test::from_hex("1234 ab00 55"));
}

TEST_F(header_page, a_value_chosen_from_the_list_is_written_in_the_files_byte_order) {
    term.press({key_right, key_enter}).then([&] { EXPECT_TRUE(term.shows("0x0300")); });
    press({key_down, key_enter});
    EXPECT_TRUE(term.shows("0300 third"));
    EXPECT_EQ(content(), test::from_hex("0300 0000 55"));
    EXPECT_EQ(disk->byte_at(0), 0);
}

// Typing 1 sets bit 0, and Esc leaves that edit in the modifier without saving it. In the reopened
// window the space bar sets bit 9, so 0x0001 becomes 0x0201, and Enter writes it to disk.
TEST_F(header_page, the_flags_window_edits_the_bits_of_the_value_and_only_enter_saves) {
    term.press({key_down, key_right, key_enter, key_f4}).type("1").then([&] {
        EXPECT_TRUE(term.shows("attributes"));
        EXPECT_TRUE(term.shows("lowest                    1"));
    });
    press(key_esc);
    EXPECT_EQ(content(), test::from_hex("0002 0001 55"));
    EXPECT_EQ(disk->byte_at(3), 0);
    press({key_enter, key_down, key_space, key_enter});
    EXPECT_EQ(disk->bytes_at(2, 2), test::from_hex("0201"));
}

TEST_F(header_page, f9_closes_the_flags_window_before_it_asks_for_a_view) {
    struct declining_chooser final : view_chooser {
        zq_view* choose_view(std::string_view title) override {
            asked = title;
            return nullptr;
        }
        std::string asked;
    } chooser;
    // The global points at a local object, so it is reset before that object goes out of scope.
    active_view_chooser = &chooser;
    press({key_down, key_right, key_enter, key_f9});
    active_view_chooser = nullptr;
    // Bit 0 of the big-endian word at offset 2 lies in the byte at offset 3.
    EXPECT_EQ(chooser.asked, "view offset 00000003 in...");
    EXPECT_FALSE(term.shows("attributes"));
}

TEST_F(header_page, a_format_that_reads_another_image_answers_for_the_windows_file) {
    auto inner = make<format_with_range>(page_area, format_group_options, "inner", *file, view_factory_list{},
                                         page->get_group());
    // The format now lies over an empty image, yet cutting the window's file to 3 bytes must still
    // concern it: the queued n makes it consume the message.
    inner->lay_over_file(make<zq_mem_file>());
    press(key_f4);
    type("f");
    EXPECT_TRUE(inner->has_pending_edits());
    term.type("n");
    EXPECT_TRUE(broadcast_msg(*inner, cmd_truncate_file, file.get(), 3).consumed());
}

TEST_F(header_page, a_regular_expression_is_matched_against_the_lines_as_shown) {
    const auto request = make<zq_regex_search_request>("0002 second|^head", letter_case::sensitive);
    const owned<zq_search_result> result = page->search_visual(*request, page->top());
    ASSERT_TRUE(result && page->show_search_result(*result));
    EXPECT_EQ(page->cursor().line.position, 1U);
    EXPECT_TRUE(page->continue_search());
    EXPECT_EQ(page->cursor().line.position, 2U);
    EXPECT_FALSE(page->continue_search());
}

TEST_F(header_page, a_truncation_into_the_format_can_be_vetoed) {
    const auto truncate = [&](zq_streamfile* target, file_offset size) {
        return !broadcast_msg(root(), cmd_truncate_file, target, size).consumed();
    };
    // The format ends at 4, so a cut there raises no question, nor does a cut of the stream
    // underneath. Size 3 would take the format's last byte.
    EXPECT_TRUE(truncate(file.get(), 4));
    EXPECT_TRUE(truncate(disk.get(), 3));
    term.then([&] { EXPECT_TRUE(term.shows("'toy'")); }).type("n");
    EXPECT_FALSE(truncate(file.get(), 3));
    term.type("y");
    EXPECT_TRUE(truncate(file.get(), 3));
}

TEST_F(header_page, any_keys_in_a_window_of_any_size_leave_the_cursor_on_a_line) {
    constexpr key_code keys[] = {key_left,       key_right,      key_up,          key_down,      key_pgup,
                                 key_pgdn,       key_home,       key_end,         key_ctrl_pgup, key_ctrl_pgdn,
                                 key_ctrl_right, key_shift_left, key_shift_right, key_backspace, 'a'};
    std::mt19937 random(1);
    press(key_f4);
    for (int step = 0; step < 2000; ++step) {
        const auto field = page->cursor_tag();
        if (step % 50 == 0)
            shown_group->resize(1 + random() % 80 - page->width(), 1 + random() % 20 - page->height());
        // Enter on a value field opens a window, so here it is pressed only on links.
        press(field && field->kind == tag_kind::link && random() % 3 == 0 ? key_enter
                                                                          : keys[random() % std::size(keys)]);
        ASSERT_TRUE(page->cursor().sub->get_line(page->cursor().line)) << step;
        ASSERT_LE(page->get_selection().end, file->get_size());
    }
}

} // namespace
} // namespace zq
