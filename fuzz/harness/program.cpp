/*
 * Drives the application with scripted keys, either through a whole run in run_with_keys or step
 * by step in started_program. Both load a script_terminal, which hands out one key at a time; each
 * load replaces whatever was left of the script before.
 */
#include "harness/program.h"

#include "app/files/open_file.h"
#include "app/startup/program.h"
#include "core/fatal.h"
#include "ui/keyboard.h"

#include <utime.h>

namespace zq::fuzz {

key_list typed(std::string_view text) {
    const byte_span bytes = bytes_of(text);
    return {bytes.begin(), bytes.end()};
}

key_list operator+(key_list first, const key_list& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

raw_key script_terminal::read_key() {
    // An empty script means that something still waits for keys, so it gets Esc while the
    // application is told to quit.
    if (script.empty()) {
        the_app().quit();
        return raw::esc;
    }
    const key_code key = script.front();
    script.pop_front();
    return default_raw_key(key);
}

void run_with_keys(const confinement& place, const std::vector<std::string>& arguments, const key_list& keys,
                   screen_size size) {
    script_terminal terminal(size);
    terminal.script.assign(keys.begin(), keys.end());
    const program_result result = run_program(place.dir.path("zq"), arguments);
    check_invariant(result.errors.empty(), result.errors);
}

void started_program::write(std::string_view name, std::string_view content) const {
    constexpr utimbuf times{};
    utime(place.dir.write(name, content).c_str(), &times);
}

bool started_program::write_input(std::string_view name, std::string_view input) const {
    if (!confinement::holds(input.size()))
        return false;
    write(name, input);
    return true;
}

zq_window* started_program::open(std::string_view name, file_open_mode mode, const key_list& answers) {
    terminal_.script.assign(answers.begin(), answers.end());
    const bool opened = open_file(the_app(), place.dir.path(name), mode, if_open::open_again);
    return opened ? the_app().windows().current_window() : nullptr;
}

void started_program::press(const key_list& keys) {
    terminal_.script.assign(keys.begin(), keys.end());
    // Tests the script instead of counting keys, because a dialog opened by one key reads the
    // following ones from the same script.
    while (!terminal_.script.empty()) {
        send_msg(the_app(), msg_key_pressed, keyb_read_key());
        // Messages queued by the key are delivered before drawing, so the screen shows their
        // effect.
        while (the_app().deliver_queued_msg()) {
        }
        send_msg(the_app(), msg_draw);
    }
}

bool started_program::runs_without_asking(const std::function<void()>& action) {
    // The single Esc is bait: a dialog would read it and leave the script empty.
    terminal_.script = {key_esc};
    action();
    return !terminal_.script.empty();
}

} // namespace zq::fuzz
