/*
 * Adds lines to the bounded log: the oldest goes first when 128 are held, the text is converted to
 * code page 437, and on_change is called last, when lines() already includes the new line.
 */
#include "app/desktop/log.h"

#include "sys/terminal/code_page.h"

namespace zq {
namespace {

color color_of(log_level level) {
    switch (level) {
    case log_level::warning: return color::yellow;
    case log_level::error: return color::light_red;
    default: return color::light_grey;
    }
}

} // namespace

void zq_log::add_line(log_level level, std::string_view text) {
    if (lines_.size() == max_lines)
        lines_.pop_front();
    lines_.push_back({make_color_pair(color_of(level), color::transparent), utf8_to_cp437(text)});
    if (on_change)
        on_change();
}

} // namespace zq
