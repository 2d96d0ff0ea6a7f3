/*
 * Tests the files on disk and in memory and the bounds-checked byte reader. The disk tests work in
 * a scratch folder and cover the shared cache, kinds of file that are refused, size limits and
 * changing the access mode of an open file. That change opens the file a second time, so several
 * tests alter the name in between and check which file the writes reach. Opening does not throw; a
 * failure is kept in the file and asked for with get_error.
 */
#include "core/streams/byte_reader.h"
#include "core/streams/disk_file.h"
#include "core/streams/memory_file.h"
#include "core/streams/stream_strings.h"
#include "support/disk_faults.h"
#include "support/files.h"
#include "support/swapped_file.h"
#include "support/without_proc.h"
#include "sys/refusal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <sys/stat.h>

namespace zq {
namespace {

struct disk_file : testing::Test {
    test::scratch_dir dir;
};

TEST_F(disk_file, two_files_on_one_name_agree_with_a_model_through_random_changes) {
    constexpr std::size_t range = 100'000;
    byte_vector model = test::random_bytes(range);
    const std::string path = dir.write("data", model);
    // Both are open on the same data, so a change made through one must show in reads through the
    // other.
    const owned<zq_file> files[] = {make<zq_file>(path, access_mode::read_write),
                                    make<zq_file>(path, access_mode::read_write)};
    std::mt19937 random(1);
    for (int step = 0; step < 3000; ++step) {
        // The comparison serves as the index: the second file gets about one step in four.
        zq_file& file = *files[random() % 4 == 0];
        const std::size_t offset = random() % range;
        // Two steps in three stay within 3000 bytes; the third may take up to 40,000.
        const std::size_t size = 1 + random() % (step % 3 ? 3000 : 40'000);
        // Tested before the division by four, since a step such as 100 satisfies both. An offset
        // beyond the current end makes the file grow, and the model's resize fills the gap with
        // zeros as the file must.
        if (step % 50 == 0) {
            ASSERT_EQ(file.truncate(offset), 0);
            model.resize(offset);
        } else if (step % 4 == 0) {
            const byte_vector data = test::random_bytes(size, step);
            ASSERT_EQ(file.write_all_at(offset, data), 0);
            // A write may start past the end or run beyond it. The model grows first, so that the
            // copy has room.
            model.resize(std::max(model.size(), offset + size));
            std::ranges::copy(data, model.data() + offset);
        } else {
            // Reads near the end come back short or empty; the memory file over the model gives
            // the answer to compare with.
            ASSERT_EQ(file.bytes_at(offset, size), make<zq_mem_file>(model)->bytes_at(offset, size)) << step;
        }
    }
}

TEST_F(disk_file, small_reads_share_a_system_call_until_the_cache_is_told_to_forget) {
    const auto file = make<zq_file>(dir.write("data", std::string(4000, 'a')), access_mode::read);
    const std::size_t before = test::disk_read_count();
    for (file_offset offset = 0; offset < 4000; ++offset)
        ASSERT_EQ(file->byte_at(offset), 'a');
    // 4000 single-byte reads may cost two system calls at most.
    EXPECT_LE(test::disk_read_count() - before, 2U);

    dir.write("data", "b");
    // Without this the old content could still be served from the cache, as the file was changed
    // behind its back.
    forget_cached_file_data();
    EXPECT_EQ(file->byte_at(0), 'b');
    EXPECT_EQ(file->byte_at(1), std::nullopt);
}

TEST_F(disk_file, refuses_what_it_cannot_treat_as_a_plain_file) {
    ASSERT_EQ(mkfifo(dir.path("fifo").c_str(), 0600), 0);
    // One byte over the limit, made by resizing so that no data has to be written.
    std::filesystem::resize_file(dir.write("huge", ""), max_file_size + 1);
    const std::tuple<std::string, access_mode, int> cases[] = {
        {dir.path("missing"), access_mode::read, ENOENT},
        {dir.path(), access_mode::read, EISDIR},
        {dir.path(), access_mode::write, EISDIR},
        {dir.path("fifo"), access_mode::read, refused_opening_fifo},
        {"/dev/zero", access_mode::read_write, refused_opening_character_device},
        {"/dev/zero", access_mode::read, refused_opening_character_device},
        {dir.path("huge"), access_mode::read, EFBIG},
    };
    for (const auto& [path, mode, error] : cases)
        EXPECT_EQ(make<zq_file>(path, mode)->get_error(), system_error(error)) << path;
}

// Edit mode reopens the file for writing: whatever has taken its name since, the writes reach the file that was read.
TEST_F(disk_file, reopening_reaches_the_file_that_was_opened_or_fails) {
    for (const test::swap way : test::every_swap) {
        SCOPED_TRACE(test::name_of(way));
        // A fresh folder for each way, because the swap rearranges what it finds.
        const test::scratch_dir here;
        const auto file = make<zq_file>(test::make_file_in_other_users_folder(here, "file", "AAAA"), access_mode::read);
        ASSERT_EQ(file->get_error(), 0);
        test::swap_as_other_user(here, "file", way);

        // In this case only the folder was moved, and the file read before still exists inside it.
        // In the others the opened file cannot be reached again, and reopening must fail.
        const bool is_still_there = way == test::swap::folder_for_link_to_docs;
        ASSERT_EQ(file->set_access_mode(access_mode::read_write), is_still_there);
        if (is_still_there) {
            ASSERT_EQ(file->write_all_at(0, bytes_of("ZZ")), 0);
            ASSERT_EQ(file->sync(), 0);
            // Two bytes written over "AAAA" in the moved folder, so the write went to the file
            // first opened.
            EXPECT_EQ(here.read("theirs/sub.old/file"), "ZZAA");
            EXPECT_FALSE(file->query({file_command::is_displaced}));
        } else {
            EXPECT_EQ(file->get_error(), system_error(refused_replaced_file));
            EXPECT_TRUE(file->query({file_command::is_displaced}));
        }
        // Whichever way it went, the files put in its place must be untouched.
        EXPECT_EQ(here.read("victim"), test::victim_content);
        EXPECT_EQ(here.read("docs/file"), test::docs_content);
    }
}

TEST_F(disk_file, is_reopened_without_proc) {
    const std::string path = dir.write("data", "abc");
    std::filesystem::create_symlink("data", dir.path("link"));
    // Once by its own name and once through a link, as the name has to be resolved again here.
    for (const std::string& name : {path, dir.path("link")}) {
        // The callback's result comes back as a number, so success is coded as 0.
        const int error = test::run_without_proc([&] {
            const auto file = make<zq_file>(name, access_mode::read);
            return file->set_access_mode(access_mode::read_write) && file->write_all_at(0, bytes_of("x")) == 0 ? 0 : 1;
        });
        EXPECT_EQ(error, 0) << name;
    }
    EXPECT_EQ(dir.read("data"), "xbc");
}

TEST_F(disk_file, works_up_to_the_last_byte_below_4_gib) {
    const auto file = make<zq_file>(dir.path("big"), access_mode::write, open_mode::create);
    // A single byte at the last permitted offset gives the file its full size without filling the
    // disk.
    ASSERT_EQ(file->write_all_at(max_file_size - 1, bytes_of("z")), 0);
    EXPECT_EQ(file->write_all_at(max_file_size, bytes_of("z")), system_error(EFBIG));
    ASSERT_TRUE(file->set_access_mode(access_mode::read));
    EXPECT_EQ(file->get_size(), max_file_size);
    EXPECT_EQ(file->byte_at(max_file_size - 1), 'z');
}

TEST_F(disk_file, stays_readable_when_reopening_fails) {
    const auto file = make<zq_file>(dir.write("data", "abc"), access_mode::read);
    // Removing the name does not end a file that is open. The second opening finds nothing, but
    // the first one stays in place and can still be read.
    std::filesystem::remove(dir.path("data"));
    EXPECT_FALSE(file->set_access_mode(access_mode::read_write));
    EXPECT_EQ(file->get_error(), system_error(ENOENT));
    EXPECT_EQ(file->byte_at(2), 'c');
}

TEST_F(disk_file, copy_to_reports_a_failed_write) {
    const auto target = make<zq_temp_file>();
    const test::disk_fault fault(1);
    // The source is in memory, so the error can only come from the target.
    EXPECT_EQ(make<zq_mem_file>(test::random_bytes(200'000))->copy_to(*target), system_error(ENOSPC));
}

TEST(memory_file, keeps_to_its_block_and_its_base) {
    byte_vector block(10);
    // Only two of the four bytes fit between offset 8 and the end at 10.
    EXPECT_EQ(make<zq_memmap_file>(block)->write_at(8, bytes_of("abcd")), 2U);
    // A view of constant bytes makes the file read-only, so nothing is written.
    EXPECT_EQ(make<zq_memmap_file>(byte_span(block))->write_at(0, bytes_of("abcd")), 0U);

    // The base is 40: offsets count from there, and 39 lies before the start.
    const auto file = make<zq_mem_file>(byte_vector(), access_mode::read_write, 40);
    EXPECT_EQ(file->seek(39), EINVAL);
    // Offset 42 is two bytes past the base. The gap becomes two zeros, and with the three bytes
    // written the size is 5.
    ASSERT_EQ(file->write_all_at(42, bytes_of("\x02hi")), 0);
    EXPECT_EQ(file->get_size(), 5U);
    // The two zeros are a 16-bit length of 0. The next byte, 2, is the length of "hi", and then
    // nothing is left for the third read.
    EXPECT_EQ(read_string_w(*file), "");
    EXPECT_EQ(read_string_p(*file), "hi");
    EXPECT_EQ(read_string_z(*file), std::nullopt);
}

TEST(byte_reader, never_reads_or_allocates_past_its_end) {
    const byte_vector data = test::from_hex("1234 6869 00 6162");
    byte_reader reader(data, byte_order::big_endian);
    // Covers 12 34 68 and moves the outer reader past them. After the first number one byte
    // remains, too few for another.
    byte_reader head = reader.slice(3);
    EXPECT_EQ(head.u16(), 0x1234);
    EXPECT_THROW(head.u16(), truncated_data);
    // Reads at another place without moving the reader itself. The limit of 1 ends the string
    // after "h", before its NUL.
    EXPECT_EQ(reader.at(2).string_z(1), "h");
    EXPECT_EQ(reader.string_z(9), "i");
    // Two bytes are left, so a claimed count of 1000 items of two bytes is cut to 1, and memory
    // can be reserved by the result.
    EXPECT_EQ(reader.count_that_fits(1000, 2), 1U);
    // The remaining "ab" has no NUL, and the limit of 9 reaches past the end.
    EXPECT_THROW(reader.string_z(9), truncated_data);
    EXPECT_THROW(reader.bytes(~file_offset{}), truncated_data);
    // Skipping too far does not throw by itself; the next read does.
    reader.skip(~file_offset{});
    EXPECT_THROW(reader.u8(), truncated_data);
}

} // namespace
} // namespace zq
