/*
 * Tests the handling of paths as text: splitting them, making them absolute, and ordering names.
 */
#include "sys/path.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(path, splits_into_directory_file_and_suffix) {
    // The suffix follows the last dot of the file name: a dot in the directory doesn't count, and
    // "slash." has an empty suffix where "file" has none. A backslash is part of the name, not a
    // separator.
    struct {
        std::string_view path, directory, file;
        std::optional<std::string_view> suffix;
    } const cases[] = {
        {"name.txt", ".", "name.txt", "txt"},          {"/a/archive.tar.gz", "/a", "archive.tar.gz", "gz"},
        {"dir.d/file", "dir.d", "file", std::nullopt}, {"/top", "/", "top", std::nullopt},
        {"a/back\\slash.", "a", "back\\slash.", ""},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(get_path_dir(expected.path), expected.directory);
        EXPECT_EQ(get_path_filename(expected.path), expected.file);
        EXPECT_EQ(get_filename_suffix(expected.path), expected.suffix) << expected.path;
    }
}

TEST(path, normalises_against_a_base) {
    EXPECT_EQ(normalize_path("../x", "/a/b"), "/a/x");
    // y is taken back by the dot-dot, the double slash counts as one, and the slash at the end
    // stays.
    EXPECT_EQ(normalize_path("./x//y/../z/", "/a/"), "/a/x/z/");
    EXPECT_EQ(normalize_path("..", "/a"), "/");
    EXPECT_EQ(normalize_path("/y", "/a"), "/y");
    EXPECT_EQ(normalize_path("c:x", "/a"), "/a/c:x");
    // The first dot-dot reaches the root and the second would climb above it, which gives no path.
    EXPECT_EQ(normalize_path("../..", "/a"), std::nullopt);
    EXPECT_EQ(normalize_path("x", std::nullopt), std::nullopt);
}

TEST(path, order_ignores_case_yet_tells_different_names_apart) {
    EXPECT_LT(sys_compare_filenames("abc", "ABD"), 0);
    EXPECT_GT(sys_compare_filenames("ABC", "ab"), 0);
    EXPECT_LT(sys_compare_filenames("z", "\xc3\xa4"), 0);
    // Names that differ in case alone must not compare as equal, or one could be taken for the
    // other.
    EXPECT_NE(sys_compare_filenames("Makefile", "makefile"), 0);
    EXPECT_EQ(sys_compare_filenames("a/b", "a/b"), 0);
}

} // namespace
} // namespace zq
