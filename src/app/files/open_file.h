#pragma once
// Opening a file in a window of its own.

#include "app/files/file_open_mode.h"

#include <string>

namespace zq {

class zq_app;
class zq_stream;

// What to do when a window shows the file already.
enum class if_open { focus_it, open_again };

// A failure is logged and answered with false.
bool open_file(zq_app& app, const std::string& name, file_open_mode mode, if_open policy);
// For a user who is waiting for the file: the log has the reason of a failure, but may lie under other windows.
void open_file_or_show_log(zq_app& app, const std::string& name, file_open_mode mode, if_open policy);

// An empty file in memory; `mode` is binary or text.
void open_untitled_file(zq_app& app, file_open_mode mode);

// Binary or text, judged by the first bytes.
file_open_mode detect_file_mode(const std::string& name);

// Tells the user why an open file cannot be reopened, and offers to make a read-only one writable. True means retry.
bool stream_error_handler(zq_stream& stream);

} // namespace zq
