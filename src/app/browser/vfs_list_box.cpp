#include "app/browser/vfs_list_box.h"

#include "core/log.h"
#include "core/settings/config.h"
#include "core/strings.h"
#include "sys/path.h"
#include "sys/terminal/code_page.h"
#include "ui/frame.h"
#include "ui/message_box.h"

#include <algorithm>
#include <cerrno>

namespace zq {
namespace {

// Directories first, then the other marks from the highest character down.
int mark_rank(const vfs_dir_entry& entry) {
    return entry.is_directory() ? std::numeric_limits<int>::min() : -type_mark(entry.status);
}

// The name of `directory` when it lies directly in `parent`. Both end with a separator.
std::string name_in(std::string_view parent, std::string_view directory) {
    const std::string_view path = directory.substr(0, directory.size() - 1);
    return std::string(join_path(get_path_dir(path), "") == parent ? get_path_filename(path) : "");
}

} // namespace

void VfsListbox::init(const bounds& area, zq_frame* frame) {
    zq_listbox::init(area);
    frame_ = frame;
    load_display_format();
}

void VfsListbox::load_display_format() {
    format_ = display_format(config_string("misc/vfs display format").value_or("name"));
}

// What has changed may be one of the values that this list shows.
void VfsListbox::on_config_changed() {
    zq_listbox::on_config_changed();
    load_display_format();
    if (const vfs_dir_entry* entry = current_entry()) {
        const std::string name = entry->name;
        reread();
        goto_name(name);
    }
}

int VfsListbox::change_dir(std::string_view url) {
    const auto location = parse_url(url);
    return location ? enter(*location->file_system, location->path) : EINVAL;
}

int VfsListbox::change_url(std::string_view path) {
    return enter(*file_system_, path);
}

int VfsListbox::enter(Vfs& file_system, std::string_view path) {
    const auto absolute = normalize_path(path, std::nullopt);
    if (!absolute)
        return EINVAL;
    file_status status;
    if (const int error = file_system.file_status(status, *absolute))
        return error;
    if (status.type != file_type::directory)
        return ENOTDIR;

    const std::string left = std::exchange(directory_, join_path(*absolute, ""));
    file_system_ = &file_system;
    reread();
    reset_position();
    goto_name(name_in(directory_, left));
    if (frame_)
        frame_->set_text(fmt_string("%s:%s", file_system.get_protocol_name(), directory_));
    return 0;
}

void VfsListbox::reread() {
    read_time_ = std::time(nullptr);
    if (const int error = file_system_->list_directory(entries_, directory_))
        log_message(log_level::error, "can't read directory %s: %s", directory_, error_text(error));

    // There is always a way back, whatever the directory lets us see.
    const auto parent = std::ranges::find(entries_, parent_directory_name, &vfs_dir_entry::name);
    if (parent == entries_.end() && directory_ != "/")
        entries_.insert(entries_.begin(), parent_directory_entry());
    else if (parent != entries_.end() && !parent->is_directory())
        *parent = parent_directory_entry();

    if (format_.name_column())
        sort_entries();
    reset_column_widths();
}

void VfsListbox::sort_entries() {
    const bool by_mark = format_.marks_names();
    const auto vfs_name_compare = [&](const vfs_dir_entry& a, const vfs_dir_entry& b) {
        if (by_mark && mark_rank(a) != mark_rank(b))
            return mark_rank(a) < mark_rank(b);
        return file_system_->compare_filenames(a.name, b.name) < 0;
    };
    std::ranges::sort(entries_, vfs_name_compare);
}

void VfsListbox::goto_name(std::string_view name) {
    const auto found = std::ranges::find(entries_, name, &vfs_dir_entry::name);
    goto_position(found == entries_.end() ? 0 : static_cast<int>(found - entries_.begin()));
}

const vfs_dir_entry* VfsListbox::current_entry() const {
    const auto entry = cursor_entry();
    return entry ? &entries_[*entry] : nullptr;
}

std::string VfsListbox::entry_text(int column, int entry) const {
    return format_.render_entry(column, entries_[entry], read_time_);
}

std::optional<color_pair> VfsListbox::entry_color(int column, int entry) const {
    return column == format_.description_column() ? entries_[entry].description_color : std::nullopt;
}

bool VfsListbox::handle_key(key_code key) {
    const vfs_dir_entry* entry = current_entry();
    return key == key_enter && entry ? select_entry(*entry) : zq_listbox::handle_key(key);
}

bool VfsListbox::select_entry(const vfs_dir_entry& entry) {
    if (!entry.is_directory())
        return false;
    const std::string path = directory_ + entry.name;
    if (const int error = change_url(path))
        error_box("can't read directory %s: %s", path, error_text(error));
    return true;
}

std::string VfsListbox::quick_find_text(int entry) const {
    return utf8_to_cp437(entries_[entry].name);
}

std::size_t VfsListbox::matching_length(std::string_view a, std::string_view b) const {
    return common_prefix_len_nocase(a, b);
}

std::optional<int> VfsListbox::quick_find(std::string_view prefix) const {
    const int first = cursor_entry().value_or(0);
    for (int step = 0; step < entry_count(); ++step) {
        const int entry = (first + step) % entry_count();
        if (matching_length(quick_find_text(entry), prefix) == prefix.size())
            return entry;
    }
    return std::nullopt;
}

} // namespace zq
