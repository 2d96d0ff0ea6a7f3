#include "viewers/help/info_viewer.h"

#include "support/files.h"
#include "support/ui/running_ui.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

class info_viewer : public testing::Test, protected test::running_ui {
protected:
    info_viewer() {
        viewer.set_palette_name("help");
        dir.write("other", "\x1f\nNode: Top\nelsewhere *note Missing::\n");
        EXPECT_TRUE(
            viewer.open_node(dir.write("main", "\x1f\nNode: Top\n1\n2\n3\nsee *note Next\npage:: or *note Top::\n"
                                               "\x1f\nNode: Next page\n* away: (other)Top.\n"),
                             "Top"));
    }

    std::string position() {
        return std::string(send_msg(viewer, msg_scroll_info, scroll_query::position_text).data1.text());
    }

    test::scratch_dir dir;
    zq_info_viewer& viewer = show<zq_info_viewer>(bounds{0, 0, 40, 3});
};

TEST_F(info_viewer, follows_references_into_other_files_and_comes_back_to_where_it_was) {
    press({key_tab, key_tab, key_tab, key_enter, key_shift_tab, key_right});
    const std::string first_page = term.text();
    EXPECT_NE(term.cell(0, 2).background, term.cell(8, 2).background);

    press({key_enter, key_space});
    EXPECT_EQ(term.row(0), "elsewhere Missing");
    EXPECT_EQ(position(), " 1:1 (other) Top ");

    press({key_backspace, key_backspace, key_backspace});
    EXPECT_EQ(term.text(), first_page);
    EXPECT_EQ(position(), " 5:2 (main) Top ");
}

TEST_F(info_viewer, a_missing_node_is_reported_and_the_page_stays) {
    ASSERT_TRUE(viewer.open_node("other", "Top"));
    term.press({key_tab, key_enter}).then([&] { EXPECT_TRUE(term.shows("help topic '(other)Missing' not found")); });
    press(key_enter);
    EXPECT_EQ(position(), " 1:11 (other) Top ");
}

} // namespace
} // namespace zq
