/*
 * Keeps the newest log lines in memory, each with its colour, and tells one listener when a line
 * is added.
 */
#pragma once
// The last lines of the log.

#include "core/color.h"
#include "core/log.h"

#include <deque>
#include <functional>
#include <string>

namespace zq {

struct zq_log_msg {
    color_pair color;
    std::string text;
};

class zq_log : public log_sink {
public:
    static constexpr std::size_t max_lines = 128;

    void add_line(log_level level, std::string_view text) override;

    // Oldest first.
    const std::deque<zq_log_msg>& lines() const { return lines_; }

    // May be empty, as add_line() tests it. Assigning another listener replaces this one.
    std::function<void()> on_change;

private:
    std::deque<zq_log_msg> lines_;
};

} // namespace zq
