#include "app/windows/terminal_viewer.h"

#include "core/streams/disk_file.h"
#include "core/streams/memory_file.h"
#include "ui/input_box.h"
#include "ui/message_box.h"

namespace zq {
namespace {

constexpr int max_input_length = 128;
constexpr key_code last_ascii_key = 127;

owned<zq_ltextfile> collect(command_output captured) {
    auto text = make<zq_mem_file>();
    for (descriptor* stream : {&captured.errors, &captured.output})
        if (const int error = make<zq_sys_file>(std::move(*stream), access_mode::read)->copy_to(*text))
            error_box("error: %s", error_text(error));
    return make<zq_ltextfile>(std::move(text));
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
