#include "ui/clipboard.h"

#include "core/out_of_memory.h"
#include "sys/terminal/code_page.h"
#include "ui/dialog.h"
#include "ui/message_box.h"
#include "ui/progress.h"

#include <algorithm>

namespace zq {

zq_clipboard* clipboard = nullptr;

namespace {

constexpr file_offset piece_size = 32768;
// What one step of a transfer moves between two looks for Esc.
constexpr file_offset step_size = 32 * piece_size;

owned<zq_clipboard> the_clipboard;

void announce_change(zq_clipboard& changed) {
    if (application)
        broadcast_msg(*application, msg_content_changed, &changed);
}

byte_span current_bytes() {
    const auto [start, size] = clipboard->current_block();
    const byte_span all = clipboard->get_buf();
    // The clipboard is also a file like any other, which may have been cut since.
    const byte_span rest = all.subspan(std::min<file_offset>(start, all.size()));
    return rest.first(std::min<file_offset>(size, rest.size()));
}

// Moves a piece of at most `length` bytes, `done` bytes into the transfer, and answers the bytes moved.
using piece_mover = std::function<std::size_t(file_offset done, file_offset length)>;

// Moves `size` bytes a piece at a time, under the progress window once they are more than a step, and answers the
// bytes moved: fewer when a piece comes short, when the user cancels and when memory runs short, which it says. A piece
// that an allocation cuts short is not counted. `doing` names the transfer; the memory left must still allow saving the
// file that it edits, if there is one.
file_offset transfer_in_pieces(std::string_view doing, file_offset size, const piece_mover& move,
                               zq_streamfile* edited = nullptr) {
    file_offset done = 0;
    bool memory_ran_short = false;
    const auto step = [&](zq_text* progress) {
        constexpr file_offset whole = 100;
        if (progress)
            progress->set_text(
                fmt_string("%s %qd bytes...\n%d %%", doing, size, static_cast<int>(done * whole / size)));
        try {
            const memory_bounded_work work;
            ensure_memory_for(std::min(size - done, step_size) + (edited ? edited->memory_to_save() : 0));
            for (const file_offset step_end = std::min(size, done + step_size); done < step_end;) {
                const file_offset length = std::min(step_end - done, piece_size);
                const std::size_t moved = move(done, length);
                done += moved;
                if (moved < length)
                    return false;
            }
        } catch (const memory_short&) {
            memory_ran_short = true;
            return false;
        }
        return done < size;
    };
    if (size <= step_size)
        step(nullptr);
    else
        std::ignore = run_with_progress([&step](zq_text& progress) { return step(&progress); });
    if (memory_ran_short)
        error_box("%s stopped after %qd of %qd bytes: not enough memory for more", doing, done, size);
    return done;
}

} // namespace

void zq_clipboard::record_copy(std::string_view source, file_offset start) {
    if (start == get_size())
        return;
    current_block_ = {start, get_size() - start};
    copy_history_.push_back({utf8_to_cp437(source), start, current_block_.size, std::time(nullptr)});
    announce_change(*this);
}

void zq_clipboard::clear_all() {
    copy_history_.clear();
    current_block_ = {};
    zq_mem_file::init();
    announce_change(*this);
}

file_offset clipboard_copy_data(std::string_view source, byte_span data) {
    const file_offset start = clipboard->get_size();
    const file_offset written = clipboard->write_at(start, data);
    clipboard->record_copy(source, start);
    return written;
}

file_offset clipboard_copy_data(std::string_view source, std::string_view text) {
    return clipboard_copy_data(source, bytes_of(text));
}

file_offset clipboard_copy_stream(std::string_view source, zq_streamfile& file, file_offset offset, file_offset size) {
    const file_offset start = clipboard->get_size();
    // Settled beforehand, because the file may be the clipboard itself.
    size = std::min(size, file.get_size() - std::min(offset, file.get_size()));
    const file_offset copied = transfer_in_pieces("copying", size, [&](file_offset done, file_offset length) {
        const byte_vector piece = file.bytes_at(offset + done, length);
        return clipboard->write_at(start + done, piece);
    });
    clipboard->record_copy(source, start);
    return copied;
}

std::string clipboard_paste_data(std::size_t max) {
    return std::string(text_of(current_bytes()).substr(0, max));
}

file_offset clipboard_paste_stream(zq_streamfile& file, file_offset offset) {
    return transfer_in_pieces(
        "pasting", clipboard_current_size(),
        [&](file_offset done, file_offset length) {
            const byte_span source = current_bytes().subspan(done, length);
            const byte_vector piece(source.begin(), source.end());
            return file.write_at(offset + done, piece);
        },
        &file);
}

file_offset clipboard_current_size() {
    return current_bytes().size();
}

void clipboard_clear_all() {
    clipboard->clear_all();
}

bool init_clipboard() {
    the_clipboard = make<zq_clipboard>();
    clipboard = the_clipboard.get();
    return true;
}

void done_clipboard() {
    clipboard = nullptr;
    the_clipboard.reset();
}

} // namespace zq
