#include "ui/clipboard.h"

#include "sys/terminal/code_page.h"
#include "ui/dialog.h"

#include <algorithm>

namespace zq {

zq_clipboard* clipboard = nullptr;

namespace {

constexpr file_offset piece_size = 32768;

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
    file_offset copied = 0;
    while (copied < size) {
        const byte_vector piece = file.bytes_at(offset + copied, std::min(size - copied, piece_size));
        const std::size_t written = clipboard->write_at(start + copied, piece);
        if (written == 0)
            break;
        copied += written;
    }
    clipboard->record_copy(source, start);
    return copied;
}

std::string clipboard_paste_data(std::size_t max) {
    return std::string(text_of(current_bytes()).substr(0, max));
}

file_offset clipboard_paste_stream(zq_streamfile& file, file_offset offset) {
    const file_offset size = clipboard_current_size();
    file_offset pasted = 0;
    while (pasted < size) {
        const byte_span source = current_bytes().subspan(pasted, std::min(size - pasted, piece_size));
        const byte_vector piece(source.begin(), source.end());
        const std::size_t written = file.write_at(offset + pasted, piece);
        pasted += written;
        if (written < piece.size())
            break;
    }
    return pasted;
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
