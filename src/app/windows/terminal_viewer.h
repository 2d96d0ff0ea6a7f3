#pragma once
// The content of the window that shows what a shell command wrote.

#include "sys/command.h"
#include "viewers/text/text_viewer.h"

namespace zq {

// So that all of a command's output stays in memory, as the start of a text does.
constexpr std::uint64_t max_terminal_output = resident_text_size;

// A command has ended before its output is shown, so there is nobody to take what the user types. What it left
// running in the background ends with the viewer.
class TerminalViewer : public zq_text_viewer {
public:
    // Shows the error output, then the standard output, with the cursor at the end. When the command was stopped, a
    // last line says why, and the log says it too.
    void init(const bounds& area, command_output captured);

protected:
    bool handle_key(key_code key) override;
    std::string position_indicator() const override { return " disconnected "; }

private:
    void show_new_output();

    command_session command_;
};

} // namespace zq
