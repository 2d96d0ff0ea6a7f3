/*
 * Checks how views of a file are divided into lines, and how line locators move through them. The
 * helpers walk a sub from its first line, render what each locator yields, and compare moves of
 * many lengths with that walk. Leaf subs show bytes or fixed texts, while groups and folds nest
 * them, so the same checks run on flat and nested ones.
 */
#include "core/streams/memory_file.h"
#include "ui/message.h"
#include "viewers/binary/text_sub.h"
#include "viewers/lines/collapsable_sub.h"
#include "viewers/lines/group_sub.h"
#include "viewers/lines/hex_sub.h"
#include "viewers/lines/mask_sub.h"
#include "viewers/lines/rendered_line.h"

#include <gmock/gmock.h>

namespace zq {
namespace {

using testing::ElementsAre;

class subs : public testing::Test {
protected:
    void fill(std::string_view content) { ASSERT_EQ(file->write_all_at(0, bytes_of(content)), 0); }

    owned<zq_mask_sub> mask(std::initializer_list<std::string_view> lines) {
        auto sub = make<zq_mask_sub>(*file, next_uid++);
        for (const std::string_view line : lines)
            sub->add_line(line);
        return sub;
    }

    std::vector<line_locator> locators(zq_sub& sub) {
        std::vector<line_locator> all;
        // A sub without lines ends the walk at once, as get_line refuses its first locator;
        // otherwise it ends when a step of one moves by nothing.
        for (line_locator line = sub.first_line(); sub.get_line(line);) {
            all.push_back(line);
            if (sub.next_line(line, 1) == 0)
                break;
        }
        return all;
    }

    std::vector<std::string> texts(zq_sub& sub) {
        std::vector<std::string> all;
        for (const line_locator line : locators(sub))
            all.push_back(render_line(*sub.get_line(line), *file).text);
        return all;
    }

    // From every line, a move of any length ends where single steps do.
    void expect_consistent_moves(zq_sub& sub) {
        // The sub needs at least one line, since back() of an empty vector is undefined.
        const std::vector<line_locator> lines = locators(sub);
        const int count = static_cast<int>(lines.size());
        EXPECT_EQ(sub.last_line(), lines.back());
        for (int from = 0; from < count; ++from) {
            for (int distance = 0; distance <= count; ++distance) {
                SCOPED_TRACE(testing::Message() << "from " << from << " by " << distance);
                line_locator line = lines[from];
                const int down = std::min(distance, count - 1 - from);
                EXPECT_EQ(sub.next_line(line, distance), down);
                EXPECT_EQ(line, lines[from + down]);
                line = lines[from];
                const int up = std::min(distance, from);
                EXPECT_EQ(sub.prev_line(line, distance), up);
                EXPECT_EQ(line, lines[from - up]);
            }
        }
    }

    owned<zq_mem_file> file = make<zq_mem_file>();
    std::uint64_t next_uid = 0;
};

TEST_F(subs, hex_lines_are_aligned_and_leave_out_what_is_not_in_the_range) {
    fill("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKL");
    // The range covers offsets 3 to 36. Lines break at multiples of 16, so they hold 13, 16 and 5
    // bytes, and 0x80000000 is added to the offsets shown.
    const auto sub = make<zq_hex_sub>(*file, 3, 34, 16, 5, 0x80000000);
    EXPECT_THAT(texts(*sub),
                ElementsAre("80000003          33 34 35 36 37-38 39 61 62 63 64 65 66 |   3456789abcdef|",
                            "80000010 67 68 69 6a 6b 6c 6d 6e-6f 70 71 72 73 74 75 76 |ghijklmnopqrstuv|",
                            "80000020 77 78 79 7a 41                                  |wxyzA           |"));
    expect_consistent_moves(*sub);
    EXPECT_EQ(sub->offset_to_line(20), locators(*sub)[1]);
    EXPECT_FALSE(sub->offset_to_line(37));
    expect_consistent_moves(*make<zq_hex_sub>(*file, 0, 32));
}

TEST_F(subs, a_range_follows_the_file_but_never_beyond_its_first_size) {
    fill("0123456789");
    const auto sub = make<zq_hex_sub>(*file, 4, 6);
    view_msg news{msg_file_size_changed};
    // From offset 4, a file of 6 bytes leaves 2, one of 2 bytes leaves none, and one of 50 is held
    // to the first size of 6.
    for (const auto& [file_size, range_size] : {std::pair{6U, 2U}, {2U, 0U}, {50U, 6U}}) {
        ASSERT_EQ(file_size < file->get_size() ? file->truncate(file_size) : file->extend(file_size), 0);
        sub->handle_msg(news);
        EXPECT_EQ(sub->size(), range_size);
    }
}

TEST_F(subs, moves_cross_the_boundaries_of_nested_groups_and_folds) {
    auto inner = make<zq_group_sub>(*file);
    inner->insert_sub(mask({}));
    inner->insert_sub(mask({"c", "d"}));
    inner->insert_sub(make<zq_collapsable_sub>(*file, mask({"hidden"}), "shut"));
    inner->insert_sub(make<zq_collapsable_sub>(*file, make<zq_group_sub>(*file), "empty", fold_state::open));
    const auto outer = make<zq_group_sub>(*file);
    outer->insert_sub(mask({"a", "b"}));
    const line_locator fold = outer->insert_sub(make<zq_collapsable_sub>(*file, std::move(inner), "list")).first_line();
    outer->insert_sub(mask({"e"}));
    outer->insert_sub(mask({}));

    EXPECT_THAT(texts(*outer), ElementsAre("a", "b", "[+] list", "e"));
    expect_consistent_moves(*outer);
    EXPECT_FALSE(outer->follow_link({1, 2}));
    EXPECT_TRUE(outer->follow_link(fold));
    // The fold opens with its contents indented; the inner shut fold keeps its line hidden, the
    // open but empty one shows its heading alone.
    EXPECT_THAT(texts(*outer), ElementsAre("a", "b", "[-] list", "  c", "  d", "  [+] shut", "  [-] empty", "e"));
    expect_consistent_moves(*outer);
}

TEST_F(subs, text_is_split_at_line_ends) {
    // The length is given because the text holds a zero byte, at which the literal would otherwise
    // end.
    fill(std::string_view("a\r\n\nb\0\x1b\nc", 9));
    const auto sub = make<zq_text_sub>(*file, 0, file->get_size());
    EXPECT_THAT(texts(*sub), ElementsAre("a", "", "b..", "c"));
    expect_consistent_moves(*sub);
}

TEST_F(subs, an_overlong_text_line_comes_in_pieces) {
    fill(std::string(600, 'x'));
    // The second piece of 88 begins at 512, so the first spans more bytes than the 255 characters
    // it renders.
    EXPECT_THAT(texts(*make<zq_text_sub>(*file, 0, 600)), ElementsAre(std::string(255, 'x'), std::string(88, 'x')));
}

} // namespace
} // namespace zq
