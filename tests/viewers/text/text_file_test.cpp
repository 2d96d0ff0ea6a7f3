/*
 * Tests the text file that the editor works on: how bytes are cut into lines and pieces, how
 * replacing returns what is needed to put the old text back, and how saving treats the file on
 * disk. Large texts keep a part on disk, so several tests change, move or empty the file
 * underneath. Others make saving fail and check that neither the old file nor the edits are lost.
 */
#include "viewers/text/text_file.h"

#include "core/exception.h"
#include "core/format.h"
#include "core/streams/disk_file.h"
#include "support/disk_faults.h"
#include "support/environment.h"
#include "support/files.h"
#include "support/other_user.h"
#include "support/small_file_system.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace zq {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

std::string content_of(zq_ltextfile& text) {
    return std::string(text_of(text.bytes_at(0, text.get_size())));
}

std::vector<std::string> lines_of(const zq_ltextfile& text) {
    std::vector<std::string> lines;
    while (text.has_line(lines.size()))
        lines.push_back(text.get_line(lines.size()));
    return lines;
}

owned<zq_ltextfile> open_text(const std::string& path) {
    return make<zq_ltextfile>(make<zq_file>(path, access_mode::read));
}

void insert(zq_ltextfile& text, text_pos pos, const std::string& bytes) {
    text.replace({pos, pos}, text_fragment::from(bytes));
}

// Lines grow from 0 to 299 dashes and start over, and every third one ends in "\r\n". The result
// can exceed size, since the last line is always finished. It starts with "0".
std::string numbered_lines(std::size_t size) {
    std::string text;
    for (int number = 0; text.size() < size; ++number)
        text += std::string(number % 300, '-') + std::to_string(number) + (number % 3 ? "\n" : "\r\n");
    return text;
}

constexpr std::size_t more_than_stays_in_memory = 17 << 20;

TEST(text_file, is_cut_into_lines_and_pieces_and_reads_back_unchanged) {
    const auto x = [](std::size_t count) { return std::string(count, 'x'); };
    // A line is cut after 512 bytes, so 1000 give pieces of 512 and 488. A "\r" is part of the
    // line ending only when the "\n" is in the same piece: after 511 letters it is byte 512 and
    // stays as text, and the "\n" ends an empty piece. A "\r" alone never ends a line.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {""}},
        {"a\n", {"a", ""}},
        {"a\r\nb\nc\rd", {"a", "b", "c\rd"}},
        {x(512), {x(512)}},
        {x(511) + "\n", {x(511), ""}},
        {x(1000) + "\n", {x(512), x(488), ""}},
        {x(511) + "\r\n", {x(511) + "\r", "", ""}},
    };
    for (const auto& [content, lines] : cases) {
        const auto text = make_memory_text(content);
        EXPECT_EQ(lines_of(*text), lines);
        EXPECT_EQ(content_of(*text), content);
        EXPECT_EQ(text->offset_to_line(content.size()), (text_pos{lines.size() - 1, lines.back().size()}));
    }
}

TEST(text_file, a_write_inserts_and_splits_the_line_and_can_be_discarded) {
    const auto text = make_memory_text("0123456\r\n");
    // Writing inserts and does not overwrite: the seven bytes go between 012 and 3456.
    EXPECT_EQ(text->write_at(3, bytes_of("abc\ndef")), 7U);
    EXPECT_THAT(lines_of(*text), ElementsAre("012abc", "def3456", ""));
    EXPECT_EQ(content_of(*text), "012abc\ndef3456\r\n");
    EXPECT_TRUE(text->query({file_command::is_modified}));

    EXPECT_EQ(text->control(file_command::discard), 0);
    EXPECT_EQ(content_of(*text), "0123456\r\n");
    EXPECT_FALSE(text->query({file_command::is_modified}));
}

TEST(text_file, large_replacements_agree_with_a_string_and_putting_back_restores_the_lines) {
    // The long run of y has no line break and is cut into 293 pieces, so positions also fall on
    // cuts within a line.
    std::string model = numbered_lines(400'000) + std::string(150'000, 'y');
    const auto text = make_memory_text(model);
    const std::vector<std::string> original = lines_of(*text);
    std::mt19937 random(1);
    const auto some_pos = [&] { return text->clamp({random() % text->line_count(), random() % 300}); };

    std::vector<std::pair<text_range, text_fragment>> inverses;
    for (int step = 0; step < 60; ++step) {
        const text_pos a = some_pos();
        // Two steps in three only insert; the others also remove a range.
        const text_pos b = step % 3 ? a : some_pos();
        const text_range range{std::min(a, b), std::max(a, b)};
        const auto inserted = text_fragment::from(numbered_lines(random() % 150'000) + "z");
        const file_offset start = text->line_to_offset(range.start);
        model.replace(start, text->line_to_offset(range.end) - start, inserted.bytes);
        // The pair holds the range that the new text occupies and the text it displaced. That
        // range is valid only in the state right after this step, so the pairs must be applied
        // from last to first.
        inverses.emplace_back(inserted.range_at(range.start), text->replace(range, inserted));
        ASSERT_TRUE(content_of(*text) == model) << "step " << step;
        ASSERT_EQ(text->line_to_offset(text->offset_to_line(start)), start);
    }
    for (; !inverses.empty(); inverses.pop_back())
        text->replace(inverses.back().first, inverses.back().second);
    EXPECT_TRUE(lines_of(*text) == original);
}

// The hard link showing the new text means that the file itself was rewritten, not replaced by
// another of the same name. Characters 1 to 12 are " long first", which leaves "a line". The list
// of names shows that no temporary file stays behind.
TEST(text_file, saving_keeps_links_and_mode) {
    const test::scratch_dir dir;
    const std::string path = dir.write("real", "a long first line\n");
    fs::permissions(path, fs::perms(0751));
    fs::create_symlink("real", dir.path("link"));
    fs::create_hard_link(path, dir.path("twin"));

    const auto text = open_text(dir.path("link"));
    text->replace({{0, 1}, {0, 12}}, {});
    text->save();

    EXPECT_FALSE(text->is_modified());
    EXPECT_EQ(dir.read("twin"), "a line\n");
    EXPECT_TRUE(fs::is_symlink(dir.path("link")));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0751));
    EXPECT_THAT(dir.names(), ElementsAre("link", "real", "twin"));
}

TEST(text_file, a_save_that_fails_at_any_step_keeps_the_old_file_and_the_edits) {
    const test::scratch_dir dir;
    const std::string old_content = numbered_lines(200'000);
    const auto text = open_text(dir.write("text", old_content));
    insert(*text, {0, 0}, "new\n");

    std::size_t failing_call = 0;
    // Each round fails one disk call later than the one before, and the same text tries again. The
    // loop ends with the first save that gets through without reaching the fault, so failing_call
    // then equals the number of failed attempts.
    for (;; ++failing_call) {
        const test::disk_fault fault(failing_call);
        try {
            text->save();
            break;
        } catch (const zq_msg_exception& failure) {
            ASSERT_THAT(failure.text(), testing::HasSubstr(error_text(ENOSPC)));
        }
        ASSERT_TRUE(fault.happened());
        ASSERT_TRUE(text->is_modified());
        ASSERT_TRUE(dir.read("text") == old_content) << "call " << failing_call;
    }
    EXPECT_GT(failing_call, 2U);
    EXPECT_TRUE(dir.read("text") == "new\n" + old_content);
}

TEST(text_file, the_part_that_stays_on_disk_is_right_after_each_save) {
    const test::scratch_dir dir;
    const std::string content = numbered_lines(more_than_stays_in_memory);
    const auto text = open_text(dir.write("text", content));
    // The first save moves the part on disk by the 7 bytes of "second\n". If the text went on
    // reading it at its old place, the second save would write shifted bytes.
    for (const char* line : {"second\n", "first\n"}) {
        insert(*text, {0, 0}, line);
        text->save();
    }
    EXPECT_TRUE(dir.read("text") == "first\nsecond\n" + content);
    EXPECT_TRUE(content_of(*text) == "first\nsecond\n" + content);
}

TEST(text_file, after_a_failed_save_the_text_no_longer_needs_its_file) {
    const test::scratch_dir dir;
    const std::string content = numbered_lines(more_than_stays_in_memory);
    const std::string path = dir.write("text", content);
    const auto text = open_text(path);
    fs::rename(path, dir.path("moved"));
    // A directory now has the name of the file, so the save must fail, while the open file lives
    // on as "moved". Emptying that one shows that the text has by then taken in everything it had
    // left on disk.
    fs::create_directory(path);

    EXPECT_THROW(text->save(), zq_msg_exception);
    fs::resize_file(dir.path("moved"), 0);
    EXPECT_TRUE(content_of(*text) == content);
}

TEST(text_file, a_file_that_changes_underneath_never_gets_mixed_into_the_text) {
    const test::scratch_dir dir;
    const auto small = open_text(dir.write("small", "mine\n"));
    dir.write("small", "theirs");
    // A small text is in memory as a whole, so the new file contents cannot show through.
    EXPECT_EQ(content_of(*small), "mine\n");

    const std::string content = numbered_lines(more_than_stays_in_memory);
    const auto large = open_text(dir.write("large", content));
    // Everything on disk is now 7 bytes further on. Saving must refuse, as it would otherwise mix
    // both versions into the file.
    dir.write("large", "shifted" + content);
    insert(*large, {0, 0}, "typed");
    EXPECT_THROW(large->save(), zq_msg_exception);
    EXPECT_TRUE(dir.read("large") == "shifted" + content);
    EXPECT_EQ(text_of(large->bytes_at(0, 6)), "typed0") << "what is in memory can still be copied out";
    // This part was still on disk. Reading it gives nothing rather than bytes of the changed file.
    EXPECT_TRUE(large->bytes_at(content.size() - 10, 10).empty());
}

TEST(text_file, a_save_takes_room_outside_the_folder_of_the_file_only_where_it_must_and_then_says_where) {
    const test::scratch_dir dir;
    const test::small_file_system small(1 << 20);
    const test::environment_variable temporary_folder("TMPDIR", small.path());
    fs::permissions(dir.path(), fs::perms{0755});
    // The small file system holds 1 MiB. The owner never depends on it: 2,000,000 bytes would not
    // fit, yet that save succeeds. The other user does, and needs room for more than one copy,
    // since 600 KiB would fit once but is expected to fail, while twice 400 KiB fits.
    for (const std::size_t size : {400U << 10, 600U << 10, 2'000'000U}) {
        SCOPED_TRACE(size);
        const std::string content = numbered_lines(size);
        const std::string path = dir.write("text", content);
        fs::permissions(path, fs::perms{0666});
        const auto text = open_text(path);
        insert(*text, {0, 0}, "typed");
        EXPECT_NO_THROW(text->save());
        EXPECT_TRUE(dir.read("text") == "typed" + content);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"text"});

        // Another may write to the file but not to its folder: the copies must go to the temporary folder.
        const std::string message =
            fmt_string("error creating temporary file in %s (No space left on device)", small.path());
        const bool fits = size == (400U << 10);
        // 1 means saved, 2 the expected message and 3 a different one. A failed save leaves the
        // owner's text in the file, and in both cases no copy remains in the folder.
        EXPECT_EQ(test::run_as_other_user([&] {
                      const auto theirs = open_text(path);
                      insert(*theirs, {0, 0}, "theirs");
                      try {
                          theirs->save();
                          return 1;
                      } catch (const zq_msg_exception& failure) {
                          return failure.text() == message ? 2 : 3;
                      }
                  }),
                  fits ? 1 : 2);
        EXPECT_TRUE(dir.read("text") == (fits ? "theirstyped" : "typed") + content);
        EXPECT_EQ(dir.names(), std::vector<std::string>{"text"});
    }
}

} // namespace
} // namespace zq
