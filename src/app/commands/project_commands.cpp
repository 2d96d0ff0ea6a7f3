/*
 * Opens, creates, saves and closes the one project that the application holds. Opening turns a
 * name into an absolute path, loads the project or offers a new one, hands it to the application
 * and shows its window. Closing saves first, and drops the project only when that has worked or
 * the user accepts the loss. open_project() replaces the current project without saving it, so a
 * caller that wants it kept runs close_project() before.
 */
#include "app/commands/project_commands.h"

#include "app/application.h"
#include "app/files/file_dialogs.h"
#include "app/files/report.h"
#include "app/project/project_window.h"
#include "core/streams/whole_file.h"
#include "sys/path.h"

namespace zq {
namespace {

// Null when the user declines; open_project() then leaves the current project in place.
owned<zq_project> offer_new_project(const std::string& path) {
    if (!confirmation_box("%s: no such project.\nDo you want to create this project ?", path))
        return nullptr;
    log_message(log_level::information, "%s: new project created", path);
    return make<zq_project>(path);
}

// The project is later saved into the folder that it was read from, or made in, whatever has its name by then.
owned<zq_project> load_or_create_project(const std::string& path) {
    log_message(log_level::information, "%s: loading project file...", path);
    owned<zq_project> project;
    descriptor folder;
    // Opened before the load, so that the folder held is the one the project is read from. If it
    // can't be opened, the load goes by the path alone and the project holds no folder.
    const bool holds_folder = folder.open(std::string(get_path_dir(path)), open_for::naming_folder) == 0;
    const config_result result = load_project(project, holds_folder ? file_place(path, folder) : file_place(path));
    switch (result.status) {
    case config_status::ok: log_message(log_level::information, "%s: done", path); break;
    case config_status::not_found: project = offer_new_project(path); break;
    case config_status::cannot_open:
    case config_status::cannot_create: report_error("%s: %s", path, error_text(result.error)); break;
    case config_status::wrong_magic:
    case config_status::unknown_format: report_error("%s: not a project file (wrong magic/format)", path); break;
    case config_status::wrong_version: report_error("%s: wrong version", path); break;
    case config_status::bad_content: report_error("%s: error in line %d", path, result.line); break;
    }
    // The folder is moved only now because load_project() was still using it above.
    if (project && holds_folder)
        project->hold_folder(std::move(folder));
    return project;
}

bool save_project(const zq_project& project) {
    log_message(log_level::information, "%s: saving project", project.filename());
    const config_result result = store_project(project);
    if (result.ok())
        log_message(log_level::information, "%s: done", project.filename());
    else
        report_error("error saving project %s: %s", project.filename(),
                     save_error_text(result.error, result.refused_link));
    return result.ok();
}

} // namespace

void open_project(zq_app& app, const std::string& name) {
    const std::string path = sys_full_path(name);
    if (name.empty() || !is_absolute_path(path)) {
        log_message(log_level::information, "%s: invalid filename", name);
        return;
    }
    if (owned<zq_project> project = load_or_create_project(project_file_name(path))) {
        app.set_project(std::move(project));
        open_project_window(app);
    }
}

void ask_and_open_project(zq_app& app) {
    // The current project is closed only once a name has been chosen, so cancelling the dialog
    // changes nothing. If closing is refused, the chosen project isn't opened.
    if (const auto name = file_dialog("Open project"); name && close_project(app))
        open_project(app, *name);
}

bool close_project(zq_app& app) {
    // Having no project counts as closed, which lets quit_if_windows_agree() go on.
    if (!app.project())
        return true;
    // The question comes only after a failed save.
    if (!save_project(*app.project()) && !confirmation_box("Close the project without saving it ?"))
        return false;
    app.set_project(nullptr);
    return true;
}

} // namespace zq
