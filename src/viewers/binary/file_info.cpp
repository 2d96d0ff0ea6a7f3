/*
 * Builds the text that shows a file's times, owner, size and permissions. The view keeps no copy
 * of the status: get_text asks the file anew and formats either the answer or the error.
 * describe_file_status writes a line for each field that the status has and ends with a permission
 * table, whose columns are the user classes with known bits.
 */
#include "viewers/binary/file_info.h"

#include "core/format.h"
#include "sys/file_status.h"

#include <ctime>
#include <vector>

namespace zq {
namespace {

constexpr std::size_t label_width = 24;
// One space and the eight padded characters of a " %-8s" cell. The rule under the heading relies
// on it: three classes give 24 + 3 * 9 = 51 dashes.
constexpr std::size_t class_column_width = 9;
constexpr double bytes_per_kib = 1024;

struct user_class {
    std::string_view name;
    status_field field;
    unsigned shift; // from the owner's bits to this class's
};
constexpr user_class user_classes[] = {
    {"user", status_field::owner_permissions, 0},
    {"group", status_field::group_permissions, 3},
    {"world", status_field::other_permissions, 6},
};

struct permission {
    std::string_view name;
    std::uint32_t owner_bit;
};
constexpr permission permissions[] = {
    {"read", permission_owner_read},
    {"write", permission_owner_write},
    {"execute", permission_owner_execute},
};

std::string local_time_text(std::time_t time) {
    constexpr std::size_t room = 64;
    std::string text(room, '\0');
    std::tm fields{};
    // The conversion fails when the year does not fit into the fields.
    if (!localtime_r(&time, &fields))
        return "?";
    // strftime returns the length without the terminating zero, so this cuts off the unused room.
    text.resize(std::strftime(text.data(), text.size(), "%a %b %e %H:%M:%S %Y", &fields));
    return text;
}

std::string size_text(std::uint64_t size) {
    // 1536 bytes come out as "1536 (1.50K, 0.00M)".
    const double kib = static_cast<double>(size) / bytes_per_kib;
    return fmt_string("%qu (%.2fK, %.2fM)", size, kib, kib / bytes_per_kib);
}

std::string permission_table(const file_status& status) {
    std::vector<user_class> known;
    for (const user_class& each : user_classes) {
        if (status.has(each.field))
            known.push_back(each);
    }
    // Without a known class there is no table, not even a heading.
    if (known.empty())
        return {};

    std::string text = "\n" + std::string(label_width, ' ');
    for (const user_class& each : known)
        text += fmt_string(" %-8s", each.name);
    text += "\n" + std::string(label_width + class_column_width * known.size(), '-') + "\n";
    for (const permission& row : permissions) {
        text += fmt_string("%-24s", row.name);
        // The shift binds before the mask. With POSIX bits, owner write 0200 moved by 3 tests
        // group write 0020.
        for (const user_class& each : known)
            text += fmt_string(" %-8s", (status.permissions & row.owner_bit >> each.shift) != 0 ? "[x]" : "[ ]");
        text += '\n';
    }
    return text;
}

} // namespace

std::string describe_file_status(const file_status& status) {
    std::string text;
    // The value is an ordinary argument, so it is formatted even when the field is missing; the
    // text is then dropped.
    const auto add_line = [&](status_field field, std::string_view label, const std::string& value) {
        if (status.has(field))
            text += fmt_string("%-24s%s\n", label, value);
    };
    add_line(status_field::creation_time, "time of creation", local_time_text(status.creation_time));
    add_line(status_field::modification_time, "time of modification", local_time_text(status.modification_time));
    add_line(status_field::access_time, "time of last access", local_time_text(status.access_time));
    add_line(status_field::owner, "user id", std::to_string(status.owner));
    add_line(status_field::group, "group id", std::to_string(status.group));
    add_line(status_field::size, "size", size_text(status.size));
    add_line(status_field::inode, "inode", std::to_string(status.inode));
    return text + permission_table(status);
}

void zq_finfo_text::init(const bounds& area, zq_streamfile& file) {
    zq_statictext::init(area, "");
    set_description("file info");
    set_option(view_option::listed | view_option::resizable);
    set_resize_rule(stretch_with_owner);
    // Borrowed, so the file must outlive the use of it in get_text.
    file_ = &file;
}

std::string zq_finfo_text::get_text() const {
    file_status status;
    const int error = file_->file_status(status);
    return error == 0 ? describe_file_status(status) : error_text(error);
}

owned<zq_view> finfo_init(const bounds& area, zq_streamfile& file, zq_format_group&) {
    return make<zq_finfo_text>(area, file);
}

} // namespace zq
