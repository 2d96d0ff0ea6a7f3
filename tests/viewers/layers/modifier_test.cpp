/*
 * Checks the layer that holds edits over a file until they are saved, by comparing what the layer
 * shows with what the file on disk holds. Each modifier gets its own zq_file on the same scratch
 * path, so two of them can compete for one file. A random test runs against a plain string model.
 * Others put a disk fault or a stream layer of their own beneath the modifier, to make a save
 * fail, be interrupted or meet a foreign change halfway.
 */
#include "viewers/layers/modifier.h"

#include "core/streams/block_cache.h"
#include "core/streams/disk_file.h"
#include "support/disk_faults.h"
#include "support/files.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

namespace zq {
namespace {

// Small enough that short edits cross page borders and a file of a hundred bytes has several
// pages.
constexpr std::size_t page_size = 16;

class modifier : public testing::Test {
protected:
    owned<zq_streamfile_modifier> open(access_mode mode = access_mode::read_write, std::size_t page = page_size) {
        return make<zq_streamfile_modifier>(make<zq_file>(dir.path("data"), mode), page);
    }
    static std::string content(zq_streamfile& file) { return std::string(text_of(file.bytes_at(0, file.get_size()))); }
    // A failed ASSERT in here ends only this helper, not the test that called it.
    static void put(zq_streamfile& file, file_offset offset, std::string_view text) {
        ASSERT_EQ(file.write_at(offset, bytes_of(text)), text.size());
    }
    static bool is_modified(zq_streamfile& file, file_offset offset, file_offset length) {
        return file.query({.command = file_command::is_modified, .offset = offset, .length = length});
    }

    test::scratch_dir dir;
};

// What the layer should show, in plain strings.
struct model {
    // The initialisers below read `saved`, so it has to stay the first member. Building a model
    // from a string and a page size alone therefore gives one without edits.
    std::string saved;
    std::size_t page = page_size;
    std::string shown = saved;
    std::size_t size = saved.size(); // `shown` goes on behind it with what an extension would bring back

    char saved_at(std::size_t offset) const { return offset < saved.size() ? saved[offset] : '\0'; }
    void restore(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i)
            shown[i] = saved_at(i);
    }
    // Edits behind the new end survive within the last page that is still in use, while later
    // pages fall back to the saved bytes. With pages of 16, shrinking 100 bytes to 50 restores
    // from (50 + 15) / 16 * 16 = 64 on, so edits in 50 to 63 come back when the file grows again.
    void resize(std::size_t new_size) {
        size = new_size;
        shown.resize(std::max(shown.size(), size));
        restore((size + page - 1) / page * page, shown.size());
    }
    std::string content() const { return shown.substr(0, size); }
};

// Pages of many words of changed bytes are also written back a word at a time.
TEST_F(modifier, agrees_with_a_plain_model_under_random_use) {
    for (const std::size_t scale : {1, 16}) {
        SCOPED_TRACE(scale);
        // The fixed seed makes a failure repeat at the same scale and step.
        std::mt19937 random(4);
        const auto below = [&](std::size_t limit) { return static_cast<std::size_t>(random() % limit); };
        model expected{std::string(text_of(test::random_bytes(100 * scale))), page_size * scale};
        dir.write("data", expected.saved);
        const auto file = open(access_mode::read_write, page_size * scale);

        for (unsigned step = 0; step < 5000; ++step) {
            SCOPED_TRACE(step);
            // The offset may lie up to four bytes behind the end and the length may be zero or
            // reach past it. `inside` is the part that fits, which is also what write_at has to
            // return, as writing does not grow the file.
            const std::size_t offset = below(expected.size + 5);
            const std::size_t length = below(3) == 0 ? 1 : below(50 * scale);
            const std::size_t inside = offset < expected.size ? std::min(length, expected.size - offset) : 0;
            const std::size_t choice = below(40);
            if (choice < 25) {
                const byte_vector data = test::random_bytes(length, step);
                ASSERT_EQ(file->write_at(offset, data), inside);
                // std::string::replace throws for a position behind the end of the string, hence
                // the smaller of the two, even when nothing is replaced.
                expected.shown.replace(std::min(offset, expected.size), inside, text_of(data).substr(0, inside));
            } else if (choice < 32) {
                ASSERT_EQ(file->control(file_command::restore, offset, length), 0);
                expected.restore(offset, offset + inside);
            } else if (choice < 37) {
                const std::size_t size = below(200 * scale);
                ASSERT_EQ(size < expected.size ? file->truncate(size) : file->extend(size), 0);
                expected.resize(size);
            } else if (choice < 39) {
                // Nobody else writes the file, so either way of saving writes it; one merges what it writes with what
                // the file holds, the other writes the pages as they are.
                file_request save{.command = step % 2 == 0 ? file_command::write_back
                                                           : file_command::write_back_unless_outdated};
                ASSERT_EQ(file->control_args(save), 0);
                ASSERT_FALSE(save.flag);
                // What was shown becomes the saved text, and bytes kept behind the end are
                // forgotten, so a later extension brings up zeros there.
                expected = {expected.content(), expected.page};
            } else {
                ASSERT_EQ(file->control(file_command::discard), 0);
                expected = {expected.saved, expected.page};
            }

            ASSERT_EQ(content(*file), expected.content());
            // `saved` changes only with a save, so this also proves that no other request touches
            // the file.
            ASSERT_EQ(dir.read("data"), expected.saved);
            if (const std::size_t probe = below(200 * scale); probe > 0 && probe < expected.size) {
                ASSERT_EQ(file->byte_at(probe), static_cast<std::uint8_t>(expected.shown[probe]));
                // A byte behind the end of the saved file counts as modified even if it is zero.
                ASSERT_EQ(is_modified(*file, probe, 1),
                          probe >= expected.saved.size() || expected.shown[probe] != expected.saved[probe]);
            }
        }
    }
}

// Both ways of saving: the one that writes pages as they are, and the one that merges them with the file.
TEST_F(modifier, a_failed_write_back_leaves_the_old_file_and_the_edits_wherever_it_fails) {
    const std::string old_content(60, 'o');
    for (const file_command save : {file_command::write_back, file_command::write_back_unless_outdated}) {
        // Shorter than, equal to and longer than the old 60 bytes, so the save is tried with each
        // kind of size change.
        for (const file_offset new_size : {50, 60, 90}) {
            // Lets the save fail at its first disk call, then at its second, and so on, until a
            // save gets through without meeting the fault.
            for (std::size_t failing_call = 0;; ++failing_call) {
                SCOPED_TRACE(testing::Message() << "command " << static_cast<int>(save) << ", size " << new_size
                                                << ", call " << failing_call);
                dir.write("data", old_content);
                const auto file = open();
                ASSERT_EQ(new_size < 60 ? file->truncate(new_size) : file->extend(new_size), 0);
                put(*file, 2, "first");
                // Sixteen characters that start off a page border: for size 50 they fill bytes 30
                // to 45, in the pages from 16 and from 32.
                put(*file, new_size - 20, "across two pages");
                const std::string edited = content(*file);
                {
                    // The fault lives only in this block, so that the checks and the second save
                    // behind it reach a working disk.
                    const test::disk_fault fault(failing_call);
                    const int error = file->control(save);
                    if (!fault.happened()) {
                        EXPECT_EQ(error, 0);
                        // Guards against a loop that ends early and has tested next to nothing: at
                        // least three calls must have failed in turn before.
                        EXPECT_GE(failing_call, 3U);
                        break;
                    }
                    EXPECT_EQ(error_number_of(error), ENOSPC);
                }
                EXPECT_EQ(dir.read("data"), old_content);
                EXPECT_EQ(content(*file), edited);
                EXPECT_TRUE(is_modified(*file, 0, new_size));
                EXPECT_EQ(file->control(file_command::write_back), 0);
                EXPECT_EQ(dir.read("data"), edited);
            }
        }
    }
}

// Is told to end, as by another process, right before its second write.
class ended_while_written : public zq_layer_streamfile {
public:
    // The write is passed on only if raise returns, which it does when the signal is held back.
    // Otherwise the process ends here with the file half written.
    std::size_t write_at(file_offset offset, byte_span data) override {
        if (++writes_ == 2)
            std::raise(SIGTERM);
        return zq_layer_streamfile::write_at(offset, data);
    }

private:
    int writes_ = 0;
};

TEST_F(modifier, a_signal_to_end_the_program_waits_until_the_write_back_is_over) {
    // Page 2 stays unedited, so the edits are not one run and the save needs the second write that
    // raises the signal.
    constexpr file_offset edited_pages[] = {0, 1, 3};
    std::string edited(4 * page_size, '.');
    for (const file_offset page : edited_pages)
        edited.replace(page * page_size, 4, "edit");
    dir.write("data", std::string(4 * page_size, '.'));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The signal ends its process, so the save runs in a child. Default handling is set there in
    // case the test program inherited another, and _exit keeps the child from running the parent's
    // exit handlers and the remaining tests.
    if (child == 0) {
        std::signal(SIGTERM, SIG_DFL);
        const auto file = make<zq_streamfile_modifier>(
            make<ended_while_written>(make<zq_file>(dir.path("data"), access_mode::read_write)), page_size);
        for (const file_offset page : edited_pages)
            put(*file, page * page_size, "edit");
        ::_exit(file->control(file_command::write_back) == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Death by the signal shows that it was delayed and not swallowed; the file content below
    // shows that all three edits were written before it struck.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    EXPECT_EQ(dir.read("data"), edited);
}

TEST_F(modifier, saving_keeps_what_another_window_saved_meanwhile) {
    dir.write("data", "........");
    const auto first = open();
    const auto second = open();
    put(*first, 0, "a");
    put(*first, 7, "a");
    put(*second, 3, "b");
    ASSERT_EQ(second->extend(9), 0);
    put(*second, 8, "b");
    ASSERT_EQ(second->control(file_command::write_back), 0);
    // The first window knows neither the "b" at 3, in the page it edited itself, nor the ninth
    // byte. Only its own bytes 0 and 7 may be written, and the file must not be cut back to the
    // eight bytes it was opened with.
    ASSERT_EQ(first->control(file_command::write_back), 0);
    EXPECT_EQ(dir.read("data"), "a..b...ab");
}

// What another program changed near the edits is found, also in the last page of them, and what was written before it
// is put back.
TEST_F(modifier, a_save_unless_outdated_leaves_a_change_near_the_edits_as_it_found_it) {
    struct row {
        const char* what;
        file_offset changed_at;
        bool outdated;
    };
    constexpr file_offset last_edit = 5 * page_size;
    // The edits are in pages 0 and 5 of a file of 96 bytes. A change at 48 is in the untouched
    // page 3 and does not stand in the way of the save, while one at 96 makes the file longer.
    const row rows[] = {
        {"in the first edited page", 1, true},
        {"in the last edited page", last_edit + page_size - 1, true},
        {"in a page between the edits", 3 * page_size, false},
        {"behind the end", 6 * page_size, true},
    };
    for (const row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string saved(6 * page_size, '.');
        dir.write("data", saved);
        const auto file = open();
        put(*file, 0, "a");
        put(*file, last_edit, "b");
        std::string others = saved;
        others.resize(std::max<std::size_t>(others.size(), row.changed_at + 1), '.');
        others[row.changed_at] = 'o';
        dir.write("data", others);
        forget_cached_file_data(); // as the next key does

        EXPECT_EQ(file->query({file_command::is_outdated}), row.outdated);
        file_request save{.command = file_command::write_back_unless_outdated};
        // Refusing to save is not an error: the result is 0 either way, and only the flag tells
        // that nothing was saved.
        ASSERT_EQ(file->control_args(save), 0);
        EXPECT_EQ(save.flag, row.outdated);
        std::string edited = others;
        edited[0] = 'a';
        edited[last_edit] = 'b';
        if (row.outdated) {
            EXPECT_EQ(dir.read("data"), others);
            EXPECT_TRUE(is_modified(*file, 0, 1));
            // The plain save goes ahead in spite of the change and merges, so the other program's
            // byte is kept here too.
            ASSERT_EQ(file->control(file_command::write_back), 0);
        }
        EXPECT_EQ(dir.read("data"), edited);
        EXPECT_FALSE(is_modified(*file, 0, file->get_size()));
    }
}

// Another program writes a byte into the file while the first run of the save is written, as a run is read right
// before it is written.
class changed_while_written : public zq_layer_streamfile {
public:
    std::string path;
    file_offset changed_at = 0;

    std::size_t write_at(file_offset offset, byte_span data) override {
        if (++writes_ == 1) {
            // Opening for both in and out keeps the content of the file. The stream closes at the
            // end of this block, so the byte is in the file before the write below goes on.
            std::fstream other(path, std::ios::in | std::ios::out | std::ios::binary);
            other.seekp(static_cast<std::streamoff>(changed_at));
            other.put('o');
        }
        return zq_layer_streamfile::write_at(offset, data);
    }

private:
    int writes_ = 0;
};

TEST_F(modifier, a_change_made_while_the_save_is_written_is_found_and_kept) {
    constexpr std::size_t page = default_mod_page_size;
    const std::string saved(3 * page, '.');
    dir.write("data", saved);
    auto below = make<changed_while_written>(make<zq_file>(dir.path("data"), access_mode::read_write));
    // The layer has to be set up before it is moved into the modifier, which owns it from then on.
    below->path = dir.path("data");
    // Next to the second edit, in a page of its own run: the byte arrives after the save has begun
    // with page 0 and before it gets to page 2.
    below->changed_at = 2 * page + 1;
    const auto file = make<zq_streamfile_modifier>(std::move(below), page);
    put(*file, 0, "a");
    put(*file, 2 * page, "b");

    file_request save{.command = file_command::write_back_unless_outdated};
    ASSERT_EQ(file->control_args(save), 0);
    EXPECT_TRUE(save.flag);
    std::string others = saved;
    others[2 * page + 1] = 'o';
    // Page 0 had been written when the change was found, so the missing "a" shows that it was put
    // back.
    EXPECT_EQ(dir.read("data"), others);
    EXPECT_TRUE(is_modified(*file, 0, 1));
}

TEST_F(modifier, only_a_real_change_counts_and_single_bits_can_be_asked_about) {
    dir.write("data", "@@@");
    const auto file = open();
    put(*file, 1, "@");
    EXPECT_FALSE(is_modified(*file, 0, 3));
    put(*file, 1, "B");
    // "@" is 0x40 and "B" is 0x42, so only bit 1 differs.
    EXPECT_TRUE(file->query({.command = file_command::is_modified, .offset = 1, .bit = 1}));
    EXPECT_FALSE(file->query({.command = file_command::is_modified, .offset = 1, .bit = 0}));
    put(*file, 1, "@");
    EXPECT_FALSE(is_modified(*file, 1, 1));
    // All three bytes equal the file again, yet the longer range still counts as modified after
    // the detour over "B". Only the query for the single byte sees that it is back to its old
    // value.
    EXPECT_TRUE(is_modified(*file, 0, 3));
}

TEST_F(modifier, holds_edits_only_while_the_file_is_writable) {
    dir.write("data", "abc");
    const auto file = open(access_mode::read);
    EXPECT_EQ(file->extend(10), EIO);
    ASSERT_TRUE(file->set_access_mode(access_mode::read_write));
    ASSERT_EQ(file->extend(max_file_size), 0); // and takes no memory for it
    EXPECT_EQ(file->extend(max_file_size + 1), EFBIG);
    put(*file, 0, "x");
    ASSERT_TRUE(file->set_access_mode(access_mode::read));
    // Going back to read-only drops the new size along with the edit, or this would read far more
    // than three bytes.
    EXPECT_EQ(content(*file), "abc");
}

TEST_F(modifier, reads_what_lies_between_edits_in_one_piece) {
    dir.write("data", test::random_bytes(1 << 20));
    const auto file = open();
    put(*file, 500000, "x");
    // Counted from here, so that reads made by opening and editing are left out. The file has
    // 65536 pages of 16 bytes, and the limit of four leaves no room for reading them one by one.
    const std::size_t reads_before = test::disk_read_count();
    EXPECT_EQ(content(*file)[500000], 'x');
    EXPECT_LE(test::disk_read_count() - reads_before, 4U);
}

} // namespace
} // namespace zq
