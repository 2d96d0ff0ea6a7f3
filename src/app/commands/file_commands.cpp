#include "app/commands/file_commands.h"

#include "app/application.h"
#include "app/files/file_dialogs.h"
#include "app/files/file_window.h"
#include "app/files/open_file.h"
#include "app/files/report.h"
#include "core/streams/disk_file.h"
#include "core/streams/whole_file.h"
#include "sys/path.h"

#include <cerrno>

namespace zq {
namespace {

zq_file_window* current_file_window(zq_app& app) {
    return dynamic_cast<zq_file_window*>(app.windows().current_window());
}

int write_copy(zq_streamfile& file, const save_target& target) {
    return overwrite_target(target, [&](zq_stream& copy) {
        file.seek(0);
        const int error = file.copy_to(copy);
        // Under a file that has shrunk, the reading ends before it has come to the edits.
        return error == 0 && file.tell() < file.get_size() ? file.failure() : error;
    });
}

void move_window_to(zq_file_window& window, const std::string& path, save_target target) {
    zq_streamfile& file = window.file();
    auto saved = make<zq_file>(path, std::move(target), file.get_layered()->get_access_mode());
    if (saved->get_error() != 0) {
        error_box("couldn't inherit access_mode from '%s' to '%s'", file.get_desc(), saved->get_desc());
        return;
    }
    saved->set_error_func(stream_error_handler);
    file.set_layered(std::move(saved));
    window.set_title(path);
    send_msg(window, msg_dirty);
}

} // namespace

int find_target_to_write(save_target& target, const std::string& path, const std::string& name) {
    if (const int error = find_target(target, path))
        return error;
    return !target.exists() || confirmation_box("File '%s' already exists. Overwrite ?", name) ? 0 : ECANCELED;
}

void ask_for_new_file(zq_app& app) {
    if (const auto mode = new_file_dialog())
        open_untitled_file(app, *mode);
}

void ask_and_open_file(zq_app& app) {
    if (const auto chosen = open_file_dialog())
        open_file_or_show_log(app, chosen->name, chosen->mode, if_open::open_again);
}

bool current_file_has_name(zq_app& app) {
    const zq_file_window* window = current_file_window(app);
    return window && window->is_named();
}

void save_current_file_as(zq_app& app) {
    zq_file_window* const window = current_file_window(app);
    const auto name = window ? file_dialog("Save as") : std::nullopt;
    if (!name)
        return;
    const std::string path = sys_full_path(*name);
    save_target target;
    int error = find_target_to_write(target, path, *name);
    if (error == 0)
        error = write_copy(window->file(), target);
    if (error == 0)
        move_window_to(*window, path, std::move(target));
    else if (error != ECANCELED)
        report_error("error saving file %s: %s", *name, save_error_text(error, target.refused_link()));
}

void ask_and_truncate(zq_streamfile& file, file_offset size) {
    if (!confirmation_box("really truncate %s at offset %08qx/%qd ?", display_name(file), size, size))
        return;
    if (const int error = file.truncate(size))
        error_box("couldn't truncate file at offset %08qx/%qd: %s", size, size, error_text(error));
}

void ask_and_extend(zq_streamfile& file, file_offset size) {
    const auto report = [size](int error) {
        error_box("couldn't extend file to offset %08qx/%qd: %s", size, size, error_text(error));
    };
    // No file holds more, so there is nothing to ask.
    if (size > max_file_size) {
        report(EFBIG);
        return;
    }
    if (!confirmation_box("really extend %s to offset %08qx/%qd ?", display_name(file), size, size))
        return;
    if (const int error = file.extend(size))
        report(error);
}

} // namespace zq
