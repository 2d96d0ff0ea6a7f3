#pragma once
// The options and file names that the program is started with.

#include "app/files/file_open_mode.h"

#include <span>
#include <string>
#include <vector>

namespace zq {

class zq_app;

struct command_line_action {
    enum class kind { open_file, open_project, open_help, report_error };

    kind what;
    std::string text; // the name, or the line for the log
    file_open_mode mode = file_open_mode::binary;

    bool operator==(const command_line_action&) const = default;
};

// What the arguments ask for, in the order in which it is to be done.
std::vector<command_line_action> read_command_line(std::span<const std::string> arguments);

// Reads the arguments and does what they ask for.
void parse_command_line(zq_app& app, std::span<const std::string> arguments);

} // namespace zq
