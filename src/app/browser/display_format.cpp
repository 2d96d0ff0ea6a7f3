#include "app/browser/display_format.h"

#include "core/format.h"
#include "core/strings.h"
#include "sys/terminal/code_page.h"

#include <algorithm>
#include <limits>

namespace zq {

enum class display_keyword {
    name,
    size,
    bsize,
    type,
    perm,
    mode,
    ngid,
    nuid,
    inode,
    space,
    desc,
    mtime,
    atime,
    ctime,
    rmtime,
    ratime,
    rctime,
    no_text,
    next_column,
};

namespace {

using keyword = display_keyword;

constexpr std::size_t max_fields = 64;
constexpr std::size_t max_column_length = 255;

struct keyword_row {
    std::string_view text;
    keyword meaning;
};

constexpr keyword_row keywords[] = {
    {"name", keyword::name},     {"size", keyword::size},     {"bsize", keyword::bsize}, {"type", keyword::type},
    {"mtime", keyword::mtime},   {"atime", keyword::atime},   {"ctime", keyword::ctime}, {"perm", keyword::perm},
    {"mode", keyword::mode},     {"nlink", keyword::no_text}, {"ngid", keyword::ngid},   {"nuid", keyword::nuid},
    {"owner", keyword::no_text}, {"group", keyword::no_text}, {"inode", keyword::inode}, {"space", keyword::space},
    {"mark", keyword::no_text},  {"|", keyword::next_column}, {"desc", keyword::desc},   {"rmtime", keyword::rmtime},
    {"ratime", keyword::ratime}, {"rctime", keyword::rctime},
};

bool take(std::string_view& text, std::string_view wanted) {
    const bool found = text.starts_with(wanted);
    if (found)
        text.remove_prefix(wanted.size());
    return found;
}

std::optional<keyword> take_keyword(std::string_view& text) {
    for (const keyword_row& row : keywords) {
        if (take(text, row.text))
            return row.meaning;
    }
    return std::nullopt;
}

std::size_t take_width(std::string_view& text) {
    constexpr std::size_t base = 10;
    std::size_t width = 0;
    for (; !text.empty() && is_digit(text.front()); text.remove_prefix(1))
        width = std::min(width * base + (text.front() - '0'), max_column_length);
    return width;
}

constexpr std::uint64_t minute = 60;
constexpr std::uint64_t hour = 60 * minute;
constexpr std::uint64_t day = 24 * hour;

std::tm calendar_time(std::time_t time) {
    std::tm parts{};
    return gmtime_r(&time, &parts) ? parts : calendar_time(0);
}

std::string date_text(const std::tm& then, std::uint64_t age) {
    constexpr std::string_view months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    constexpr std::uint64_t max_age_for_now = 2 * day;
    constexpr std::uint64_t max_age_in_days = 28 * day;
    constexpr std::uint64_t max_padded_days = 10;
    if (age > max_age_in_days)
        return fmt_string("%s %02d", months[then.tm_mon], then.tm_mday);
    if (age <= max_age_for_now)
        return "now ";
    return fmt_string("%s-%uday", age / day <= max_padded_days ? " " : "", age / day);
}

std::string clock_text(const std::tm& then, const std::tm& today, std::uint64_t age) {
    constexpr std::int64_t first_year = 1900;
    std::string clock = fmt_string(" %02d:%02d:%02d", then.tm_hour, then.tm_min, then.tm_sec);
    if (then.tm_year != today.tm_year)
        return fmt_string("  %04qd%s", first_year + then.tm_year, clock);
    if (age <= hour)
        return fmt_string("-%umin", age / minute);
    if (age <= day)
        return fmt_string("-%um:%u", age / hour, age % hour / minute);
    return clock;
}

enum class time_form { absolute, relative };

std::string time_text(std::time_t time, std::time_t now, time_form form) {
    // The absolute form is that of a very old time. A time in the future comes out as one too.
    constexpr auto very_old = std::numeric_limits<std::uint64_t>::max();
    const std::uint64_t age =
        form == time_form::absolute ? very_old : static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(time);
    const std::tm then = calendar_time(time);
    return date_text(then, age) + clock_text(then, calendar_time(now), age);
}

constexpr status_field permission_groups[] = {status_field::owner_permissions, status_field::group_permissions,
                                              status_field::other_permissions};

std::string permissions_text(const vfs_dir_entry& entry) {
    std::string text;
    if (entry.status.has(status_field::type))
        text += entry.is_directory() ? 'd' : '-';
    std::uint32_t bit = permission_owner_read;
    for (const status_field group : permission_groups) {
        for (const char letter : {'r', 'w', 'x'}) {
            if (entry.status.has(group))
                text += (entry.status.permissions & bit) != 0 ? letter : '-';
            bit >>= 1U;
        }
    }
    return text;
}

std::string mode_text(const file_status& status) {
    const bool known = std::ranges::any_of(permission_groups, [&](status_field group) { return status.has(group); });
    return known ? fmt_string("%o", status.permissions) : "";
}

std::string field_text(keyword field, const vfs_dir_entry& entry, std::time_t now) {
    const file_status& status = entry.status;
    const auto number = [&](status_field valid, std::uint64_t value) {
        return status.has(valid) ? std::to_string(value) : "";
    };
    const auto time = [&](status_field valid, std::time_t value, time_form form) {
        return status.has(valid) ? time_text(value, now, form) : "";
    };
    switch (field) {
    case keyword::name: return utf8_to_cp437(entry.name);
    case keyword::bsize:
        if (entry.is_directory())
            return entry.name == parent_directory_name ? "<UP-DIR>" : "<SUB-DIR>";
        [[fallthrough]];
    case keyword::size: return number(status_field::size, status.size);
    case keyword::type: return {type_mark(status)};
    case keyword::perm: return permissions_text(entry);
    case keyword::mode: return mode_text(status);
    case keyword::ngid: return number(status_field::group, status.group);
    case keyword::nuid: return number(status_field::owner, status.owner);
    case keyword::inode: return number(status_field::inode, status.inode);
    case keyword::space: return " ";
    case keyword::desc: return entry.description;
    case keyword::mtime: return time(status_field::modification_time, status.modification_time, time_form::absolute);
    case keyword::atime: return time(status_field::access_time, status.access_time, time_form::absolute);
    case keyword::ctime: return time(status_field::creation_time, status.creation_time, time_form::absolute);
    case keyword::rmtime: return time(status_field::modification_time, status.modification_time, time_form::relative);
    case keyword::ratime: return time(status_field::access_time, status.access_time, time_form::relative);
    case keyword::rctime: return time(status_field::creation_time, status.creation_time, time_form::relative);
    default: return {};
    }
}

} // namespace

char type_mark(const file_status& status) {
    switch (status.type) {
    case file_type::block_device: return '+';
    case file_type::character_device: return '#';
    case file_type::directory: return '/';
    case file_type::fifo: return '|';
    case file_type::link: return '@';
    case file_type::socket: return '=';
    default: return (status.permissions & permission_owner_execute) != 0 ? '*' : ' ';
    }
}

display_format::display_format(std::string_view text) {
    while (const auto found = fields_.size() < max_fields ? take_keyword(text) : std::nullopt) {
        if (found == keyword::next_column) {
            ++column_count_;
        } else {
            field& added = fields_.emplace_back(field{*found, column_count_ - 1});
            added.width = take(text, ":") ? take_width(text) : 0;
            added.may_grow = take(text, "+");
        }
        text.remove_prefix(std::min(text.find_first_not_of(", "), text.size()));
    }
    // Empty rows would hide even the setting that has to be put right.
    if (fields_.empty())
        fields_.push_back({keyword::name, 0});
}

std::optional<int> display_format::column_of(keyword wanted) const {
    const auto found = std::ranges::find(fields_, wanted, &field::keyword);
    return found == fields_.end() ? std::nullopt : std::optional(found->column);
}

std::optional<int> display_format::name_column() const {
    return column_of(keyword::name);
}

std::optional<int> display_format::description_column() const {
    return column_of(keyword::desc);
}

bool display_format::marks_names() const {
    const auto first = std::ranges::find(fields_, name_column().value_or(column_count_), &field::column);
    return first != fields_.end() && first->keyword == keyword::type;
}

std::string display_format::render_entry(int column, const vfs_dir_entry& entry, std::time_t now) const {
    std::string joined;
    for (const field& each : fields_) {
        if (each.column != column)
            continue;
        std::string text = field_text(each.keyword, entry, now);
        if (each.width != 0 && (text.size() < each.width || !each.may_grow))
            text.resize(each.width, ' ');
        joined += text;
    }
    return joined.substr(0, max_column_length);
}

} // namespace zq
