#include "core/streams/whole_file.h"
#include "support/disk_faults.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zq {
namespace {

namespace fs = std::filesystem;

content_writer writing(std::string_view content) {
    return [=](zq_stream& out) { return out.write_all(bytes_of(content)); };
}

struct whole_file : testing::Test {
    test::scratch_dir dir;
};

TEST_F(whole_file, any_failing_step_is_reported_and_leaves_the_old_content) {
    const std::string old_content(400'000, 'o');
    for (const auto save : {replace_file, overwrite_file}) {
        for (const std::string& new_content : {std::string(700'000, 'n'), std::string(10, 'n')}) {
            for (std::size_t call = 0;; ++call) {
                const std::string path = dir.write("file", old_content);
                const test::disk_fault fault(call);
                const int error = save(path, writing(new_content));
                EXPECT_EQ(error_number_of(error), fault.happened() ? ENOSPC : 0) << call;
                EXPECT_TRUE(dir.read("file") == (error ? old_content : new_content)) << call;
                EXPECT_EQ(dir.names().size(), 1U);
                if (!fault.happened()) {
                    EXPECT_GE(call, 4U);
                    break;
                }
            }
        }
    }
}

TEST_F(whole_file, replacing_never_writes_through_a_link) {
    fs::create_symlink(dir.write("victim", "precious"), dir.path("state"));
    ASSERT_EQ(replace_file(dir.path("state"), writing("new")), 0);
    EXPECT_EQ(dir.read("victim"), "precious");
    EXPECT_EQ(dir.read("state"), "new");
    EXPECT_EQ(replace_file(dir.path(), writing("new")), EISDIR);
}

TEST_F(whole_file, overwriting_keeps_the_identity_of_the_file) {
    const std::string path = dir.write("script", "old content");
    fs::permissions(path, fs::perms::owner_all);
    fs::create_hard_link(path, dir.path("hard"));
    fs::create_symlink(path, dir.path("soft"));

    ASSERT_EQ(overwrite_file(dir.path("soft"), writing("new")), 0);
    EXPECT_EQ(dir.read("hard"), "new");
    EXPECT_TRUE(fs::is_symlink(dir.path("soft")));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
}

} // namespace
} // namespace zq
