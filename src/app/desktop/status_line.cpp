/*
 * Builds the status text from a format and a set of facts, and asks for a repaint only when the
 * text has changed. Idle calls, configuration changes and the start or end of a command all lead
 * to render(), which gathers the facts and stores the text that draw() prints. render_status()
 * depends on its arguments alone.
 */
#include "app/desktop/status_line.h"

#include "analyser/analyser.h"
#include "core/format.h"
#include "core/settings/config.h"
#include "ui/idle.h"

namespace zq {
namespace {

constexpr std::string_view format_setting = "misc/statusline";
constexpr const char* default_format = "%a %L %t %d";
constexpr std::size_t max_status_length = 79;
constexpr int first_year = 1900; // of std::tm
constexpr std::string_view command_notice = "running a command - Ctrl+C stops it";

// Idle calls come ten times a second or a million, depending on what else runs, so the clock sets the pace.
constexpr std::chrono::milliseconds render_interval{100};

constexpr std::array animation{"Analy", "aNaly", "anAly", "anaLy", "analY", "anaLy", "anAly", "aNaly"};

// An unknown letter expands to nothing. The animation step may grow without limit, as it is taken
// modulo the 8 frames: step 9 shows frame 1, "aNaly".
std::string expand(char letter, const status_facts& facts) {
    const std::tm& now = facts.local_time;
    switch (letter) {
    case 'a': return facts.analysing ? animation[facts.animation_step % animation.size()] : "";
    case 'L': return facts.analysing ? fmt_string("(%qd)", facts.decoded_instructions) : "";
    case 't': return fmt_string("%02d:%02d", now.tm_hour, now.tm_min);
    // std::tm counts months from 0 and years from 1900, so tm_mon 2 and tm_year 124 print as month
    // 03 of 2024.
    case 'd': return fmt_string("%02d.%02d.%04d", now.tm_mday, now.tm_mon + 1, now.tm_year + first_year);
    case '%': return "%";
    default: return "";
    }
}

} // namespace

std::string render_status(std::string_view format, const status_facts& facts) {
    if (facts.command_running)
        return std::string(command_notice);
    std::string text;
    // The length is tested before each piece is added, so an expansion may run past the limit; the
    // substr() below cuts it. A single percent sign at the end of the format adds nothing.
    for (std::size_t at = 0; at < format.size() && text.size() < max_status_length; ++at) {
        if (format[at] != '%')
            text += format[at];
        else if (++at < format.size())
            text += expand(format[at], facts);
    }
    return text.substr(0, max_status_length);
}

void zq_status::init(const bounds& area) {
    zq_view::init(area, view_option::transparent, "zq_status");
    format_ = config_string(format_setting).value_or(default_format);
    render();
    idle_register(*this);
}

void zq_status::draw() {
    const color_pair color = get_color(generic_role::text_focused);
    // drawn_length_ still holds the length of the previous text here. When the text shrinks from
    // 30 to 20 columns, this clears the 10 on the left that the new text won't cover.
    fill(width() - drawn_length_, 0, drawn_length_, 1, color, ' ');
    drawn_length_ = static_cast<int>(text_.size());
    print_text(width() - drawn_length_, 0, color, text_);
}

bool zq_status::idle() {
    if (const auto now = std::chrono::steady_clock::now(); now >= next_render_) {
        // Counts from now and not from the time that was due, so a late call isn't followed by a
        // burst of renders.
        next_render_ = now + render_interval;
        render();
        ++animation_step_;
    }
    return false;
}

void zq_status::on_config_changed() {
    format_ = config_string(format_setting).value_or("");
    render();
    zq_view::on_config_changed();
}

void zq_status::show_command_running(bool running) {
    command_running_ = running;
    // Shows or removes the notice at once, without waiting for the interval in idle().
    render();
}

void zq_status::render() {
    status_facts facts{.analysing = active_analyser_count != 0,
                       .decoded_instructions = decoded_instruction_count,
                       .animation_step = animation_step_,
                       .command_running = command_running_};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &facts.local_time);

    // With no analyser running, the default format gives a new text once a minute, so nearly all
    // of the ten renders a second end here.
    if (std::string text = render_status(format_, facts); text != text_) {
        text_ = std::move(text);
        mark_dirty();
        background_repaint.request();
    }
}

} // namespace zq
