#pragma once
// The dialogs that ask for a file. Each answers nothing when it is cancelled.

#include "app/files/file_open_mode.h"

#include <optional>
#include <string>
#include <string_view>

namespace zq {

struct file_choice {
    std::string name;
    file_open_mode mode = file_open_mode::automatic;
};

// The name is absolute. The file need not exist.
std::optional<std::string> file_dialog(std::string_view title);
std::optional<file_choice> open_file_dialog();

// Binary or text.
std::optional<file_open_mode> new_file_dialog();

} // namespace zq
