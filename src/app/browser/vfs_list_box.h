#pragma once
// The list of a directory, in the file manager and in the file dialogs. Enter goes into a directory.

#include "app/browser/display_format.h"
#include "ui/widgets/list_box.h"

namespace zq {

class zq_frame;

class VfsListbox : public zq_listbox {
public:
    // Empty until change_dir. The frame, if there is one, gets the URL as its title.
    void init(const bounds& area, zq_frame* frame = nullptr);

    // Answers 0, or an error number and leaves the list as it was. A directory that cannot be read lists only "..".
    int change_dir(std::string_view url);
    // The same for a path in the current file system.
    int change_url(std::string_view path);

    Vfs& current_fs() const { return *file_system_; }
    // With a '/' at its end.
    const std::string& current_dir() const { return directory_; }
    // Null in an empty list.
    const vfs_dir_entry* current_entry() const;

    int entry_count() const override { return static_cast<int>(entries_.size()); }
    int column_count() const override { return format_.column_count(); }
    std::string entry_text(int column, int entry) const override;
    void on_config_changed() override;

protected:
    bool handle_key(key_code key) override;
    // For Enter; false leaves the key to the window.
    virtual bool select_entry(const vfs_dir_entry& entry);

private:
    std::optional<color_pair> entry_color(int column, int entry) const override;
    int key_column() const override { return format_.name_column().value_or(0); }
    std::string quick_find_text(int entry) const override;
    std::size_t matching_length(std::string_view a, std::string_view b) const override;
    std::optional<int> quick_find(std::string_view prefix) const override;

    void load_display_format();
    int enter(Vfs& file_system, std::string_view path);
    void reread();
    void sort_entries();
    // To the first entry when there is none of that name.
    void goto_name(std::string_view name);

    zq_frame* frame_ = nullptr;
    display_format format_;
    Vfs* file_system_ = file_systems().front();
    std::string directory_;
    std::vector<vfs_dir_entry> entries_;
    std::time_t read_time_ = 0;
};

} // namespace zq
