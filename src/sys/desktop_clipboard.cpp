/*
 * Copies and pastes text by running a command-line tool of the desktop with one end of a pipe as
 * its input or output. The tools whose display variable is set are tried in order, Wayland's
 * before X11's, until one succeeds. Each wait for the pipe or for the tool's end is bounded, and
 * the time allowed starts anew with each wait.
 */
#include "sys/desktop_clipboard.h"

#include "sys/child_process.h"
#include "sys/descriptor.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace zq {
namespace {

// A desktop that does not answer must not freeze the program.
constexpr int patience_ms = 2000;

struct clipboard_tool {
    const char* display_variable;
    std::vector<std::string> copy;
    std::vector<std::string> paste;
};

std::vector<clipboard_tool> tools_for_this_desktop() {
    std::vector<clipboard_tool> tools{
        {"WAYLAND_DISPLAY", {"wl-copy", "--type", "text/plain"}, {"wl-paste", "--no-newline", "--type", "text"}},
        {"DISPLAY", {"xclip", "-selection", "clipboard", "-in"}, {"xclip", "-selection", "clipboard", "-out"}},
    };
    std::erase_if(tools, [](const clipboard_tool& tool) { return std::getenv(tool.display_variable) == nullptr; });
    return tools;
}

bool becomes_ready(const descriptor& end, short event) {
    pollfd waited{.fd = end.number(), .events = event};
    // A timeout gives 0 and an error -1; both count as not ready. A closed other end does count as
    // ready, and the read that follows then finds the end.
    return poll(&waited, 1, patience_ms) > 0;
}

// Taking the descriptor by value closes the pipe when this is done, which is how the tool learns
// that the text is complete.
bool send_all(descriptor end, std::string_view text) {
    // Even after poll reports room, a blocking write of more than fits in the pipe would wait for
    // the tool.
    fcntl(end.number(), F_SETFL, O_NONBLOCK);
    while (!text.empty() && becomes_ready(end, POLLOUT)) {
        const ssize_t count = write(end.number(), text.data(), text.size());
        if (count <= 0)
            break;
        text.remove_prefix(count);
    }
    return text.empty();
}

std::string receive_up_to(descriptor end, std::size_t limit) {
    std::string text(limit, '\0');
    std::size_t size = 0;
    while (size < limit && becomes_ready(end, POLLIN)) {
        const ssize_t count = read(end.number(), text.data() + size, limit - size);
        if (count <= 0)
            break;
        size += count;
    }
    text.resize(size);
    return text;
}

bool copy_with(const clipboard_tool& tool, std::string_view text) {
    auto ends = open_pipe();
    child_process child;
    if (!ends || child.start(tool.copy, {.input = ends->reading.number()}) != 0)
        return false;
    ends->reading = {};
    const bool sent = send_all(std::move(ends->writing), text);
    // The wait comes first in the condition, so that the tool is waited for even when sending
    // failed.
    return child.wait_at_most(patience_ms) && sent;
}

std::optional<std::string> paste_with(const clipboard_tool& tool) {
    auto ends = open_pipe();
    child_process child;
    if (!ends || child.start(tool.paste, {.output = ends->writing.number()}) != 0)
        return std::nullopt;
    // While this writing end stayed open, the reader would never meet the end of the text and
    // would run into the timeout.
    ends->writing = {};
    std::string text = receive_up_to(std::move(ends->reading), sys_win_clipboard_limit);
    const bool succeeded = child.wait_at_most(patience_ms);
    // A tool that had more to say was cut off, which it may take for a failure.
    if (!succeeded && text.size() < sys_win_clipboard_limit)
        return std::nullopt;
    return text;
}

} // namespace

bool sys_win_clipboard_write(std::string_view text) {
    if (text.size() > sys_win_clipboard_write_limit)
        return false;
    for (const clipboard_tool& tool : tools_for_this_desktop()) {
        if (copy_with(tool, text))
            return true;
    }
    return false;
}

std::optional<std::string> sys_win_clipboard_read() {
    for (const clipboard_tool& tool : tools_for_this_desktop()) {
        // An empty text from a tool that succeeded is an answer too, and ends the search.
        if (auto text = paste_with(tool))
            return text;
    }
    return std::nullopt;
}

} // namespace zq
