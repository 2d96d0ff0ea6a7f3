#include "app/commands/clipboard_commands.h"

#include "app/application.h"
#include "app/commands/file_commands.h"
#include "app/files/file_dialogs.h"
#include "core/log.h"
#include "core/streams/disk_file.h"
#include "core/streams/whole_file.h"
#include "core/strings.h"
#include "sys/desktop_clipboard.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "viewers/binary/clipboard_viewer.h"

#include <cerrno>

namespace zq {

void open_clipboard_window(zq_app& app) {
    if (app.windows().focus_existing(app_window_type::clipboard))
        return;
    auto window = make<zq_window>(app.windows().new_window_bounds(), "clipboard", numbered_window_frame);
    add_info_line(*window);
    window->add<zq_clipboard_viewer>(window->client_area());
    app.windows().add_window(std::move(window), app_window_type::clipboard);
}

void ask_and_clear_clipboard() {
    if (confirmation_box("Do you really want to delete the clipboard ?"))
        clipboard_clear_all();
}

void copy_from_file() {
    constexpr std::size_t max_source = 265;
    const auto name = file_dialog("clipboard - copy from file");
    if (!name)
        return;
    const auto file = make<zq_file>(*name, access_mode::read);
    if (file->get_error() != 0) {
        error_box("can't open file '%s'", *name);
        return;
    }
    const file_offset size = file->get_size();
    if (clipboard_copy_stream(fmt_cut(max_source, "file %s", *name), *file, 0, size) < size && file->get_error() != 0)
        error_box("can't copy all of file '%s': %s", *name, error_text(file->failure()));
}

void paste_into_file() {
    const auto name = file_dialog("clipboard - paste into file");
    if (!name)
        return;
    save_target target;
    int error = find_target_to_write(target, *name, *name);
    if (error == 0)
        error =
            overwrite_target(target, [](zq_stream& out) { return out.write_all(bytes_of(clipboard_paste_data())); });
    if (error != 0 && error != ECANCELED)
        error_box("can't open file '%s'\n%s", *name, save_error_text(error, target.refused_link()));
}

void copy_from_system_clipboard() {
    if (const auto text = sys_win_clipboard_read())
        clipboard_copy_data("Windows Clipboard", up_to_nul(*text));
}

void paste_into_system_clipboard() {
    const std::string block = clipboard_paste_data(sys_win_clipboard_write_limit + 1);
    if (!block.empty() && !sys_win_clipboard_write(block))
        log_message(log_level::warning, "couldn't paste %d bytes into the Windows Clipboard", clipboard_current_size());
}

} // namespace zq
