/*
 * Turns what an ended command wrote into one text in memory and shows it from its end. While the
 * viewer is set up, collect empties both capture files, lets go of them and adds a note if the
 * command was stopped. The command's session moves into the viewer and lives as long as it does.
 */
#include "app/windows/terminal_viewer.h"

#include "core/log.h"
#include "core/streams/memory_file.h"
#include "ui/input_box.h"
#include "ui/message_box.h"

namespace zq {
namespace {

constexpr int max_input_length = 128;
constexpr key_code last_ascii_key = 127;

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

// Appends all that the file holds; answers 0 or why it couldn't be read.
int append_content(const descriptor& file, byte_vector& content) {
    const std::size_t start = content.size();
    // Room is made for the whole file, then cut to what was read, so a short read leaves no zero
    // bytes behind. With 10 bytes present and 60 read of 100, 70 remain.
    content.resize(start + file.size());
    const transfer got = file.read_at(0, std::span(content).subspan(start));
    content.resize(start + got.count);
    return got.error;
}

// The text is held in memory, so that the temporary files give their room back at once. The note of why the command
// was stopped follows it.
owned<zq_ltextfile> collect(command_output& captured) {
    byte_vector content;
    // The order of this list is the order in the text. A read error is reported but doesn't end
    // the loop: the part that was read is kept, and the file is released all the same.
    for (descriptor* file : {&captured.errors, &captured.output}) {
        if (const int error = append_content(*file, content))
            error_box("couldn't read what the command wrote: %s", error_text(error));
        *file = {};
    }
    auto text = make<zq_ltextfile>(make<zq_mem_file>(std::move(content)));
    if (const std::string note = why_stopped(captured); !note.empty()) {
        log_line(log_level::warning, note);
        const text_pos end = text->offset_to_line(text->get_size());
        // The empty range makes this an insertion at the end. The line break is needed only if the
        // output didn't end in one, that is, when the last column isn't 0.
        text->replace({end, end}, text_fragment::from((end.column == 0 ? "" : "\n") + note));
        // Adding the note is an edit, and the text shouldn't count as modified because of it.
        text->clear_modified();
    }
    return text;
}

} // namespace

void TerminalViewer::init(const bounds& area, command_output captured) {
    zq_text_viewer::init(area, collect(captured));
    command_ = std::move(captured.session);
    show_new_output();
}

// Enter and printable keys only bring the end into view and never reach the base viewer, so none
// of them works as a command there. The line entered after F8 is dropped.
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
