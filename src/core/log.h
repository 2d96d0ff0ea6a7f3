#pragma once
// The front of the log. The application plugs in the sink that keeps and shows the lines.

#include "core/format.h"

#include <string_view>

namespace zq {

enum class log_level { information, warning, error };

inline constexpr std::size_t max_log_line_length = 255;

class log_sink {
public:
    virtual ~log_sink() = default;
    virtual void add_line(log_level level, std::string_view text) = 0;
};

// Without a sink, lines are dropped.
void set_log_sink(log_sink* sink);

void log_line(log_level level, std::string_view text);

template <class... Args> void log_message(log_level level, const char* format, const Args&... args) {
    log_line(level, fmt_cut(max_log_line_length, format, args...));
}

} // namespace zq
