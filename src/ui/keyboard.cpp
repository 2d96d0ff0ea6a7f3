/*
 * Keeps up to three raw keys for each key code and finds a code by searching that table. The table
 * starts as a copy of the compile-time default pairs; set_key_mapping changes it, init_keyb
 * restores it, and default_raw_key goes on reading the untouched pairs.
 */
#include "ui/keyboard.h"

#include "core/streams/block_cache.h"
#include "sys/terminal.h"

#include <algorithm>
#include <array>

namespace zq {
namespace {

constexpr raw_key unassigned = ~raw_key{0};
constexpr int slots_per_key = 3;

constexpr auto default_pairs = [] {
    std::array<raw_key, key_code_count> pairs{};
    // Value-initialising leaves 0 in the array, so free slots have to be marked explicitly.
    pairs.fill(unassigned);
    pairs[key_backspace] = raw::backspace;
    pairs[key_shift_tab] = raw::shift_tab;
    pairs[key_tab] = raw::tab;
    pairs[key_enter] = raw::enter;
    pairs[key_esc] = raw::esc;
    pairs[key_alt_esc] = raw::alt_esc;
    pairs[key_alt_backspace] = raw::alt_backspace;
    pairs[key_alt_tab] = raw::alt_tab;
    pairs[key_alt_keypad_enter] = raw::alt_keypad_enter;
    pairs[key_shift_ctrl_left] = raw::left.ctrl | raw::shifted;
    pairs[key_shift_ctrl_right] = raw::right.ctrl | raw::shifted;
    // Relies on the key codes and raw::cursor_keys having the same order: i = 2 pairs key_up,
    // key_ctrl_up and key_shift_up.
    for (int i = 0; i <= key_del - key_left; ++i) {
        pairs[key_left + i] = raw::cursor_keys[i].plain;
        pairs[key_ctrl_left + i] = raw::cursor_keys[i].ctrl;
        pairs[key_shift_left + i] = raw::cursor_keys[i].plain | raw::shifted;
    }
    for (int i = 0; i <= key_alt_z - key_alt_a; ++i) {
        pairs[key_ctrl_a + i] = raw::ctrl_a + i;
        pairs[key_alt_a + i] = raw::alt_letters[i];
    }
    // Alt+0 follows Alt+9 in the key codes, so i = 9 gives it raw::alt_1 + 9.
    for (int i = 0; i <= key_alt_0 - key_alt_1; ++i)
        pairs[key_alt_1 + i] = raw::alt_1 + i;
    for (int i = 0; i <= key_f12 - key_f1; ++i) {
        pairs[key_f1 + i] = raw::function(i + 1);
        pairs[key_shift_f1 + i] = raw::shift_function(i + 1);
        pairs[key_ctrl_f1 + i] = raw::ctrl_function(i + 1);
        pairs[key_alt_f1 + i] = raw::alt_function(i + 1);
    }
    return pairs;
}();

using translation_table = std::array<std::array<raw_key, slots_per_key>, key_code_count>;

constexpr translation_table default_translation() {
    translation_table table{};
    for (key_code key = 0; key < key_code_count; ++key)
        table[key] = {default_pairs[key], unassigned, unassigned};
    return table;
}

constinit translation_table translation = default_translation();

} // namespace

bool init_keyb() {
    translation = default_translation();
    return true;
}

bool keyb_key_waiting() {
    terminal* const keyboard = sys_terminal();
    return keyboard && keyboard->key_waiting();
}

raw_key keyb_read_raw_key() {
    // Needs a terminal, whereas keyb_key_waiting answers false without one.
    const raw_key key = sys_terminal()->read_key();
    forget_cached_file_data();
    return key;
}

key_code keyb_read_key() {
    return raw_key_to_key(keyb_read_raw_key());
}

key_code raw_key_to_key(raw_key raw) {
    for (key_code key = 0; key < key_code_count; ++key) {
        if (std::ranges::count(translation[key], raw) != 0)
            return key;
    }
    // Plain characters need no slot in the table, because an unclaimed raw key below raw::extended
    // is its own code.
    return raw < raw::extended ? static_cast<key_code>(raw) : key_none;
}

void set_key_mapping(key_code key, std::optional<raw_key> raw) {
    if (key < 0 || key >= key_code_count)
        return;
    auto& slots = translation[key];
    if (!raw) {
        slots.fill(unassigned);
        return;
    }
    // Slots fill from the left and are emptied only together, so a raw key that is already held is
    // found before a free slot and is not stored twice.
    const auto slot = std::ranges::find_if(slots, [&](raw_key held) { return held == unassigned || held == *raw; });
    if (slot != slots.end())
        *slot = *raw;
}

raw_key default_raw_key(key_code key) {
    // Throws std::out_of_range for key_none and other codes outside the table.
    const raw_key paired = default_pairs.at(key);
    return paired == unassigned ? static_cast<raw_key>(key) : paired;
}

} // namespace zq
