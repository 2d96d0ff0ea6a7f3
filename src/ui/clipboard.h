#pragma once
// The one clipboard of all windows: a memory file to which every copy is appended.

#include "core/streams/memory_file.h"

#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace zq {

struct zq_clipboard_copy_history {
    std::string source;
    file_offset start = 0;
    file_offset size = 0;
    std::time_t time = 0;
};

// Every change is broadcast to the application as msg_content_changed with the clipboard in data1.
class zq_clipboard : public zq_mem_file {
public:
    struct block {
        file_offset start = 0;
        file_offset size = 0;
    };

    // What paste uses: the latest copy, unless something else has been selected in the clipboard window since.
    [[nodiscard]] block current_block() const { return current_block_; }
    void set_current_block(block chosen) { current_block_ = chosen; }

    // Oldest first.
    [[nodiscard]] const std::vector<zq_clipboard_copy_history>& copy_history() const { return copy_history_; }

    // Makes everything from `start` to the end a copy of its own.
    void record_copy(std::string_view source, file_offset start);
    void clear_all();

private:
    std::vector<zq_clipboard_copy_history> copy_history_;
    block current_block_;
};

// Exists from init_clipboard to done_clipboard.
extern zq_clipboard* clipboard;

// These answer the bytes copied. `source` says where they came from; copying nothing changes nothing. Transfers of
// more than a megabyte run under the progress window. Esc stops them, and so does memory running short, which they
// say; what was moved by then stays.
file_offset clipboard_copy_data(std::string_view source, byte_span data);
file_offset clipboard_copy_data(std::string_view source, std::string_view text);
file_offset clipboard_copy_stream(std::string_view source, zq_streamfile& file, file_offset offset, file_offset size);

// The bytes of the current block, at most `max` of them.
[[nodiscard]] std::string clipboard_paste_data(std::size_t max = std::numeric_limits<std::size_t>::max());
// Writes the current block into the file and answers the bytes written, fewer than its size after an error.
[[nodiscard]] file_offset clipboard_paste_stream(zq_streamfile& file, file_offset offset);
[[nodiscard]] file_offset clipboard_current_size();
void clipboard_clear_all();

bool init_clipboard();
void done_clipboard();

} // namespace zq
