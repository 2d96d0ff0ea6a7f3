#include "app/browser/file_manager.h"

#include "app/application.h"
#include "app/browser/vfs_list_box.h"

namespace zq {
namespace {

// Enter edits what is no directory, where the file system has a dialog for that.
class VfsListbox2 : public VfsListbox {
    bool select_entry(const vfs_dir_entry& entry) override {
        if (!VfsListbox::select_entry(entry))
            current_fs().edit_node(current_dir() + entry.name);
        return true;
    }
};

} // namespace

void open_file_manager(zq_app& app, std::string_view url) {
    auto window = make<zq_window>(app.windows().new_window_bounds(), "file manager", numbered_window_frame);
    window->add<VfsListbox2>(window->client_area(), window->get_frame()).change_dir(url);
    app.windows().add_window(std::move(window), app_window_type::file_manager);
}

} // namespace zq
