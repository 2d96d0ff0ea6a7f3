#include "support/ui/running_ui.h"
#include "ui/clipboard.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zq {
namespace {

class change_listener : public zq_view {
public:
    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_content_changed && msg.data1.file() == clipboard)
            sizes_seen.push_back(clipboard->get_size());
    }

    std::vector<file_offset> sizes_seen;
};

struct the_clipboard : testing::Test, test::running_ui {};

TEST_F(the_clipboard, copies_pile_up_and_the_latest_is_pasted) {
    auto& listener = root().add<change_listener>(bounds{}, view_option::none);
    clipboard_copy_data("first", "abc");
    clipboard_copy_data("second", "defgh");
    clipboard_copy_data("nothing", "");
    ASSERT_EQ(clipboard->copy_history().size(), 2U);
    EXPECT_EQ(clipboard->copy_history()[1].start, 3U);
    EXPECT_EQ(clipboard_paste_data(), "defgh");
    EXPECT_EQ(clipboard_paste_data(2), "de");

    clipboard_clear_all();
    EXPECT_EQ(clipboard_paste_data(), "");
    EXPECT_EQ(listener.sizes_seen, (std::vector<file_offset>{3, 8, 0}));
}

TEST_F(the_clipboard, large_blocks_travel_between_files_and_a_short_write_shows) {
    byte_vector content(100000);
    std::iota(content.begin(), content.end(), 0);
    EXPECT_EQ(clipboard_copy_stream("file", *make<zq_mem_file>(content), 0, max_file_size), content.size());
    EXPECT_EQ(clipboard_copy_stream("itself", *clipboard, 0, max_file_size), content.size());

    const auto target = make<zq_mem_file>();
    EXPECT_EQ(clipboard_paste_stream(*target, 0), content.size());
    EXPECT_EQ(target->bytes_at(0, max_file_size), content);

    byte_vector small(40000);
    EXPECT_EQ(clipboard_paste_stream(*make<zq_memmap_file>(small), 0), small.size());
}

} // namespace
} // namespace zq
