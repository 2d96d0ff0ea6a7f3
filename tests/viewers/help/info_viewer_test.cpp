/*
 * Drives the info viewer with key presses in a running UI and checks the rows, cell colours and
 * position it then shows. The fixture writes small manuals into a scratch directory and opens the
 * first of them. The tests follow references from there, go back with backspace, and check that a
 * target that cannot be opened is reported while the page stays.
 */
#include "viewers/help/info_viewer.h"

#include "support/files.h"
#include "support/tools.h"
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

    // Asks the viewer itself for line, column, file and node, so a test can tell places apart that
    // look the same on screen.
    std::string position() {
        return std::string(send_msg(viewer, msg_scroll_info, scroll_query::position_text).data1.text());
    }

    test::scratch_dir dir;
    // Three rows are fewer than the five lines of Top in "main", so its references come into view
    // only by scrolling.
    zq_info_viewer& viewer = show<zq_info_viewer>(bounds{0, 0, 40, 3});
};

TEST_F(info_viewer, follows_references_into_other_files_and_comes_back_to_where_it_was) {
    press({key_tab, key_tab, key_tab, key_enter, key_shift_tab, key_right});
    const std::string first_page = term.text();
    // The bottom row is "page or Top": column 0 belongs to the reference to "Next page", which
    // goes on from the line above, and column 8 to the one to Top. Only differing backgrounds tell
    // which is selected.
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
    // The check goes in behind the keys because it must run while the report is still on screen;
    // the enter pressed below closes it.
    term.press({key_tab, key_enter}).then([&] { EXPECT_TRUE(term.shows("help topic '(other)Missing' not found")); });
    press(key_enter);
    EXPECT_EQ(position(), " 1:11 (other) Top ");
}

TEST_F(info_viewer, follows_references_into_compressed_and_split_manuals) {
    dir.write("split.info.gz", test::gzip("\x1f\nIndirect:\nsplit.info-1: 20\nsplit.info-2: 80\n"));
    dir.write("split.info-1", "\x1f\nFile: split.info,  Node: Top\n* Far::\n");
    // The table lists this part without ".gz", so the viewer has to find the compressed file under
    // the plain name.
    dir.write("split.info-2.gz", test::gzip("\x1f\nFile: split.info,  Node: Far\nin the second part\n"));
    // Twenty bytes reach past the fixed ten-byte gzip header, so the file is recognised as
    // compressed and fails only in its data.
    dir.write("bad.info.gz", test::gzip("\x1f\nNode: Top\nlost\n").substr(0, 20));
    ASSERT_TRUE(viewer.open_node(dir.write("start", "\x1f\nNode: Top\n* far: (split)Far.\n* bad: (bad)Top.\n"), "Top"));

    press(key_enter);
    EXPECT_EQ(term.row(0), "in the second part");
    EXPECT_EQ(position(), " 1:1 (split.info.gz) Far ");
    press(key_backspace);
    term.press({key_down, key_enter}).then([&] {
        EXPECT_TRUE(term.shows("cannot read info file 'bad.info.gz': compressed"));
        EXPECT_TRUE(term.shows("data cut short"));
    });
    press(key_enter);
    EXPECT_EQ(position(), " 2:1 (start) Top ");

    ASSERT_TRUE(viewer.open_node("split", "Top"));
    press(key_enter);
    EXPECT_EQ(position(), " 1:1 (split.info.gz) Far ");
}

} // namespace
} // namespace zq
