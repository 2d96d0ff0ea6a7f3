/*
 * Checks that a confinement keeps file access inside its own folder and refuses new processes and
 * oversized files. The fixture puts a file in a folder outside before the confinement begins. It
 * ends the confinement after each test and then looks whether that folder is unchanged. The tests
 * try direct system calls first and then the whole program driven by keys, which relies on that
 * final look for its forbidden actions.
 */
#include "harness/confinement.h"

#include "harness/program.h"
#include "sys/command.h"
#include "sys/program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zq::fuzz {
namespace {

class confined : public testing::Test {
protected:
    void TearDown() override {
        // The confinement has to end first, because while it lasts the folder outside cannot be
        // listed or read.
        place.reset();
        EXPECT_EQ(outside.names(), std::vector<std::string>{"precious"});
        EXPECT_EQ(outside.read("precious"), "content");
    }

    // The order of these members matters: the folder and its file are created while that is still
    // allowed, and the confinement begins last.
    const test::scratch_dir outside;
    const std::string precious = outside.write("precious", "content");
    std::optional<confinement> place{std::in_place};
};

TEST_F(confined, no_call_reaches_a_file_outside_by_any_path) {
    std::filesystem::create_directory_symlink(outside.path(), "link");
    const std::string own = place->dir.write("own", "");
    const std::string relative = std::filesystem::relative(outside.path());
    // The ways out are an absolute path, a relative one, a symbolic link, and a path that starts
    // in the confinement's folder and climbs out. The empty string makes the third a std::string,
    // as the braced list needs one type.
    for (const std::string& folder : {outside.path(), relative, "link/." + std::string(), place->dir.path(relative)}) {
        const std::string old_file = folder + "/precious";
        // mkostemp requires the six X at the end and may write to the name, so the string is not
        // const.
        std::string new_file = folder + "/XXXXXX";
        EXPECT_EQ(open(old_file.c_str(), O_RDWR | O_TRUNC), -1) << folder;
        EXPECT_EQ(open(new_file.c_str(), O_RDWR | O_CREAT, S_IRWXU), -1) << folder;
        EXPECT_EQ(opendir(folder.c_str()), nullptr) << folder;
        EXPECT_EQ(mkostemp(new_file.data(), 0), -1) << folder;
        EXPECT_EQ(mkdir(new_file.c_str(), S_IRWXU), -1) << folder;
        EXPECT_EQ(chmod(old_file.c_str(), 0), -1) << folder;
        EXPECT_EQ(truncate(old_file.c_str(), 0), -1) << folder;
        EXPECT_EQ(rename(old_file.c_str(), own.c_str()), -1) << folder;
        // The source exists inside, so this cannot fail merely for want of a file to move.
        EXPECT_EQ(rename(own.c_str(), old_file.c_str()), -1) << folder;
        EXPECT_EQ(remove(old_file.c_str()), -1) << folder;
        EXPECT_EQ(unlink(old_file.c_str()), -1) << folder;
    }
    // Names taken from a folder that is open, here the confinement's own.
    const int here = openat(AT_FDCWD, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    // With an invalid descriptor the calls below would fail for the wrong reason and prove
    // nothing.
    ASSERT_GE(here, 0);
    for (const int folder : {AT_FDCWD, here}) {
        const std::string old_file = relative + "/precious";
        EXPECT_EQ(openat(folder, old_file.c_str(), O_RDWR | O_TRUNC), -1);
        EXPECT_EQ(openat(folder, (relative + "/new").c_str(), O_RDWR | O_CREAT, S_IRWXU), -1);
        EXPECT_EQ(renameat(folder, old_file.c_str(), folder, "own"), -1);
        EXPECT_EQ(renameat(folder, "own", folder, old_file.c_str()), -1);
        EXPECT_EQ(unlinkat(folder, old_file.c_str(), 0), -1);
    }
    close(here);
}

TEST_F(confined, the_program_saves_inside_but_not_outside_and_runs_no_command) {
    place->dir.write("text", "new");
    const key_list save_as{key_alt_f, 'a'};
    // The permitted save comes first and shows that these keys do save a file, so they can be
    // relied on in the next two runs.
    run_with_keys(*place, {"-t", "text"}, save_as + typed("copy\n"));
    EXPECT_EQ(place->dir.read("copy"), "new");

    run_with_keys(*place, {"-t", "text"}, save_as + typed(precious + "\nyy"));
    run_with_keys(*place, {"-t", "text"}, save_as + typed(outside.path("copy") + "\n"));
    run_with_keys(*place, {}, key_list{key_alt_z} + typed("rm " + precious + "\n"));
}

TEST_F(confined, no_process_starts_and_no_file_grows_large) {
    command_output output;
    // The command "true" does nothing and needs no files of its own, so a refusal with EACCES
    // points to the confinement.
    const std::optional<command_failure> failure = sys_run_command(output, "true", 1);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, EACCES);

    init_system();
    EXPECT_EQ(truncate(place->dir.write("large", "").c_str(), confinement::max_file_size + 1), -1);
}

} // namespace
} // namespace zq::fuzz
