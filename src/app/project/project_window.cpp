#include "app/project/project_window.h"

#include "app/application.h"
#include "app/files/file_dialogs.h"
#include "app/files/open_file.h"
#include "sys/path.h"
#include "sys/terminal/code_page.h"
#include "ui/commands.h"
#include "ui/menus/context_menu.h"
#include "ui/message_box.h"
#include "ui/widgets/list_box.h"

namespace zq {
namespace {

constexpr menu_row project_menu[] = {
    {"~Add item", cmd_add_project_item, "Insert", key_ins},
    {"~Remove item", cmd_remove_project_item, "Delete", key_del},
};

class zq_project_listbox : public zq_listbox {
public:
    void init(const bounds& area, zq_app& app) {
        zq_listbox::init(area);
        app_ = &app;
    }

    int entry_count() const override { return project() ? static_cast<int>(project()->count()) : 0; }
    int column_count() const override { return 2; }

    std::string entry_text(int column, int entry) const override {
        constexpr std::size_t max_length = 31;
        const zq_project_item& item = project()->item(entry);
        return utf8_to_cp437(column == 0 ? item.filename() : item.path()).substr(0, max_length);
    }

    void draw() override {
        zq_listbox::draw();
        if (!project())
            print_text(0, 0, row_color(false), "<no project>");
    }

    void handle_msg(view_msg& msg) override {
        switch (msg.msg) {
        case cmd_add_project_item: ask_and_add_item(); break;
        case cmd_remove_project_item: ask_and_remove_item(); break;
        case msg_project_changed: update(); return;
        default: zq_listbox::handle_msg(msg); return;
        }
        clear_msg(msg);
    }

private:
    zq_project* project() const { return app_->project(); }

    bool handle_key(key_code key) override {
        const auto entry = cursor_entry();
        if (key != key_enter || !entry)
            return zq_listbox::handle_key(key);
        const zq_project_item& item = project()->item(*entry);
        open_file_or_show_log(*app_, join_path(item.path(), item.filename()), file_open_mode::automatic,
                              if_open::focus_it);
        return true;
    }

    void ask_and_add_item() {
        if (const auto name = project() ? file_dialog("Add project item") : std::nullopt) {
            project()->add_file(*name);
            update();
        }
    }

    void ask_and_remove_item() {
        const auto entry = cursor_entry();
        if (entry && confirmation_box("Really remove item '%s' ?", project()->item(*entry).filename())) {
            project()->del(*entry);
            update();
        }
    }

    zq_app* app_ = nullptr;
};

class zq_project_window : public zq_window {
public:
    void init(const bounds& area, zq_app& app) {
        zq_window::init(area, {}, numbered_window_frame);
        app_ = &app;
        add_vertical_scrollbar();
        add<zq_project_listbox>(client_area(), app);
        update_title();
    }

    void handle_msg(view_msg& msg) override {
        if (msg.msg == msg_get_local_menu) {
            msg.answer(make<zq_context_menu>("~Project", project_menu));
            return;
        }
        if (msg.msg == msg_project_changed)
            update_title();
        zq_window::handle_msg(msg);
    }

private:
    void update_title() {
        const zq_project* project = app_->project();
        set_title(project ? fmt_string("project '%s'", project->filename()) : "project window");
    }

    zq_app* app_ = nullptr;
};

} // namespace

void open_project_window(zq_app& app) {
    window_list& windows = app.windows();
    if (windows.focus_existing(app_window_type::project))
        return;
    auto window = make<zq_project_window>(windows.project_window_bounds(), app);
    windows.add_window(std::move(window), app_window_type::project).set_palette_name("cyan");
}

} // namespace zq
