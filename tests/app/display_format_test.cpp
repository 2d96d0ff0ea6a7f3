/*
 * Checks how a display_format turns a setting such as "name,size" into columns of text for a
 * directory entry. sample() builds an entry with known values relative to a fixed time, and row()
 * renders its columns and joins them with "|". The tests vary the setting, the known fields and
 * the age of the entry in turn.
 */
#include "app/browser/display_format.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

constexpr std::time_t minute = 60;
constexpr std::time_t hour = 60 * minute;
constexpr std::time_t day = 24 * hour;
constexpr std::time_t now = 1'000'000'000; // 9 September 2001, 01:46:40

constexpr status_field all_fields[] = {
    status_field::creation_time,
    status_field::modification_time,
    status_field::access_time,
    status_field::owner,
    status_field::group,
    status_field::owner_permissions,
    status_field::group_permissions,
    status_field::other_permissions,
    status_field::type,
    status_field::size,
    status_field::inode,
};

vfs_dir_entry sample(file_type type = file_type::regular, std::uint32_t permissions = 0750, std::time_t changed = now) {
    file_status status{
        .creation_time = now - minute,
        .modification_time = changed,
        .access_time = now - 3 * day,
        .owner = 7,
        .group = 8,
        .type = type,
        .permissions = permissions,
        .size = 5'000'000'000,
        .inode = 9,
    };
    // A field that is not marked counts as unknown and gives no text, whatever value it holds.
    for (const status_field field : all_fields)
        status.mark_valid(field);
    return {"sample", status, "words"};
}

std::string row(std::string_view setting, const vfs_dir_entry& entry) {
    const display_format format(setting);
    // Column 0 is rendered unconditionally, so even a useless setting has to yield one column;
    // "nonsense" falls back to the name.
    std::string text = format.render_entry(0, entry, now);
    for (int column = 1; column < format.column_count(); ++column)
        text += "|" + format.render_entry(column, entry, now);
    return text;
}

TEST(display_format, the_setting_chooses_fields_and_columns) {
    // A plain width cuts and a width with "+" only pads: name:3 gives "sam", name:3+ gives
    // "sample", and name:8+ adds two blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"name,size", "sample5000000000"},
        {"|name", "|sample"},
        {"type, name:8+,|,desc,|,bsize,|,perm", "*sample  |words|5000000000|-rwxr-x---"},
        {"name:3,space,name:3+", "sam sample"},
        {"mode|nuid|ngid|inode|nlink,owner,group,mark", "750|7|8|9|"},
        {"atime|ctime|ratime|rctime", "Sep 06 01:46:40|Sep 09 01:45:40| -3day 01:46:40|now -1min"},
        {"name,nonsense,size", "sample"},
        {"nonsense", "sample"},
    };
    for (const auto& [setting, expected] : cases)
        EXPECT_EQ(row(setting, sample()), expected) << setting;
    // The width does not fit any integer type; the text is held to 255 characters, although a
    // second name follows.
    EXPECT_EQ(row("name:99999999999999999999999,name", sample()).size(), 255U);
}

TEST(display_format, what_is_not_known_gives_no_text) {
    EXPECT_EQ(row("type,bsize|size|perm|mode|nuid|rmtime", parent_directory_entry()), "/<UP-DIR>||d|||");
    EXPECT_EQ(row("type,bsize|perm", sample(file_type::directory, 0701)), "/<SUB-DIR>|drwx-----x");
    EXPECT_EQ(row("type,name,bsize,perm,mtime", {"gone"}), " gone");
}

TEST(display_format, relative_times_get_coarser_with_age) {
    // The switch to a date comes just after 28 days: exactly 28 still counts days, one second more
    // does not. An age of minus one minute lies in the future and gives a date as well.
    const std::pair<std::time_t, const char*> cases[] = {
        {hour, "now -60min"},           {hour + minute, "now -1m:1"},         {2 * day, "now  01:46:40"},
        {10 * day, " -10day 01:46:40"}, {28 * day, "-28day 01:46:40"},        {28 * day + 1, "Aug 12 01:46:39"},
        {-minute, "Sep 09 01:47:40"},   {365 * day, "Sep 09  2000 01:46:40"},
    };
    for (const auto& [age, expected] : cases)
        EXPECT_EQ(row("rmtime", sample(file_type::regular, 0, now - age)), expected) << age;
    // Subtracting the smallest time from now would overflow, so this value cannot go through the
    // age calculation; the epoch is expected instead.
    EXPECT_EQ(row("rmtime", sample(file_type::regular, 0, std::numeric_limits<std::time_t>::min())),
              "Jan 01  1970 00:00:00");
}

} // namespace
} // namespace zq
