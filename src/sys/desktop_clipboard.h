#pragma once
// The desktop's clipboard, reached through wl-copy and wl-paste or through xclip. Without them there is none.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

constexpr std::size_t sys_win_clipboard_write_limit = 65535;
constexpr std::size_t sys_win_clipboard_limit = 10000; // of one read

// Fails, leaving the clipboard alone, for a text beyond the write limit.
[[nodiscard]] bool sys_win_clipboard_write(std::string_view text);

// The clipboard's text, cut at the read limit.
[[nodiscard]] std::optional<std::string> sys_win_clipboard_read();

} // namespace zq
