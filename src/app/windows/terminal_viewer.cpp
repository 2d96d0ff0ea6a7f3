#include "app/windows/terminal_viewer.h"

#include "core/log.h"
#include "core/streams/disk_file.h"
#include "ui/input_box.h"
#include "ui/message_box.h"

namespace zq {
namespace {

constexpr int max_input_length = 128;
constexpr key_code last_ascii_key = 127;

constexpr int bytes_per_mib = 1 << 20;

// Empty for a command that ended by itself.
std::string why_stopped(const command_output& captured) {
    switch (captured.end) {
    case command_end::finished: return {};
    case command_end::cut:
        return fmt_string(
            "zq: the command was stopped after %d MiB of output; all that it wrote after that is left out",
            static_cast<int>(max_terminal_output / bytes_per_mib));
    case command_end::interrupted: return "zq: Ctrl+C stopped the command";
    case command_end::unkept:
        return fmt_string("zq: the command was stopped, as its output couldn't be kept: %s",
                          error_text(captured.error));
    }
    return {};
}

// The text stays in the temporary file of the error output, which the standard output is appended to. The note of
// why the command was stopped is kept apart, in memory.
owned<zq_ltextfile> collect(command_output captured) {
    const std::string note = why_stopped(captured);
    auto file = make<zq_sys_file>(std::move(captured.errors), access_mode::read_write);
    file->seek(file->get_size());
    if (const int error = make<zq_sys_file>(std::move(captured.output), access_mode::read)->copy_to(*file))
        error_box("error: %s", error_text(error));
    auto text = make<zq_ltextfile>(std::move(file));
    if (!note.empty()) {
        log_line(log_level::warning, note);
        const text_pos end = text->offset_to_line(text->get_size());
        text->replace({end, end}, text_fragment::from((end.column == 0 ? "" : "\n") + note));
        text->clear_modified();
    }
    return text;
}

} // namespace

void TerminalViewer::init(const bounds& area, command_output captured) {
    zq_text_viewer::init(area, collect(std::move(captured)));
    show_new_output();
}

bool TerminalViewer::handle_key(key_code key) {
    if (key == key_f8) {
        if (std::string line; input_box("input", "input", line, max_input_length))
            show_new_output();
    } else if (key == key_enter || (key >= key_space && key <= last_ascii_key)) {
        show_new_output();
    } else {
        return zq_text_viewer::handle_key(key);
    }
    return true;
}

void TerminalViewer::show_new_output() {
    goto_pos(textfile().offset_to_line(textfile().get_size()));
}

} // namespace zq
