#include "app/browser/file_browser.h"

#include "app/browser/vfs_list_box.h"
#include "sys/terminal/code_page.h"
#include "ui/widgets/form.h"

#include <climits>

namespace zq {
namespace {

constexpr int margin = 1;
constexpr int name_row = 1;
constexpr int list_row = 4;

class FileBrowserVfsListbox : public VfsListbox {
public:
    void init(const bounds& area, FileBrowser& dialog) {
        VfsListbox::init(area);
        dialog_ = &dialog;
    }

private:
    void on_cursor_moved() override { dialog_->sync_name(); }

    FileBrowser* dialog_ = nullptr;
};

bool is_in_history(std::string_view name) {
    for (std::size_t i = 0; i < history_size(history_id::file_name); ++i) {
        if (history_entry(history_id::file_name, i).text() == name)
            return true;
    }
    return false;
}

} // namespace

void FileBrowser::init(const bounds& area, view_size inner, std::string_view title, std::string_view url) {
    zq_dialog::init(area, title);
    const int width = inner.w - 2 * margin;
    line_ = &add_field(*this, {margin, name_row, width, 1}, "~name", PATH_MAX, history_id::file_name);
    line_->set_resize_rule({.horizontal = on_resize::stretch});
    list_ = &add<FileBrowserVfsListbox>(bounds{margin, list_row, width, inner.h - list_row}, *this);
    add_label(*list_, "~files");
    list_->change_dir(url);
}

void FileBrowser::sync_name() {
    if (const vfs_dir_entry* entry = list_->current_entry())
        line_->set_text(utf8_to_cp437(entry->name));
}

// The line holds screen characters, which cannot spell every name. A name from the list or the history is therefore
// taken from there, byte for byte.
std::string FileBrowser::name_in_line() const {
    const std::string& text = line_->text();
    if (const vfs_dir_entry* entry = list_->current_entry(); entry && text == utf8_to_cp437(entry->name))
        return entry->name;
    return is_in_history(text) ? text : typed_to_utf8(text);
}

std::optional<std::string> FileBrowser::chosen_path() const {
    if (line_->text().empty())
        return std::nullopt;
    return list_->current_fs().canonicalize(name_in_line(), list_->current_dir());
}

} // namespace zq
