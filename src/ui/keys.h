/*
 * Numbers the keys as plain integers and converts between letters and their Alt codes by
 * arithmetic. Characters take the codes below 256, and the named keys from key_alt_esc on follow
 * without gaps, so that an array of key_code_count elements can be indexed by code. Runs such as
 * the letters, cursor keys and function keys must keep their order, since this code and the
 * default pairs in keyboard.cpp add offsets to the first of a run.
 */
#pragma once
// The key codes that views receive: a character 0 to 255, or one of the named keys.

namespace zq {

using key_code = int;

// clang-format off
enum : key_code {
    // Negative, so it equals no character and must not be used as an index.
    key_none = -1,
    key_backspace = 1, key_shift_tab = 2, key_tab = 9, key_enter = 10, key_esc = 27, key_space = 32,

    // is_printable_key takes key_alt_esc as its upper limit, so it has to stay the first code
    // after the characters.
    key_alt_esc = 256, key_alt_backspace, key_alt_tab, key_alt_keypad_enter,

    key_left, key_right, key_up, key_down, key_pgup, key_pgdn, key_home, key_end, key_ins, key_del,
    // The Ctrl and Shift runs repeat the order of the ten plain cursor keys.
    key_ctrl_left, key_ctrl_right, key_ctrl_up, key_ctrl_down, key_ctrl_pgup, key_ctrl_pgdn,
    key_ctrl_home, key_ctrl_end, key_ctrl_ins, key_ctrl_del,
    key_shift_ctrl_left, key_shift_ctrl_right,
    key_shift_left, key_shift_right, key_shift_up, key_shift_down, key_shift_pgup, key_shift_pgdn,
    key_shift_home, key_shift_end, key_shift_ins, key_shift_del,

    key_ctrl_a, key_ctrl_b, key_ctrl_c, key_ctrl_d, key_ctrl_e, key_ctrl_f, key_ctrl_g, key_ctrl_h, key_ctrl_i,
    key_ctrl_j, key_ctrl_k, key_ctrl_l, key_ctrl_m, key_ctrl_n, key_ctrl_o, key_ctrl_p, key_ctrl_q, key_ctrl_r,
    key_ctrl_s, key_ctrl_t, key_ctrl_u, key_ctrl_v, key_ctrl_w, key_ctrl_x, key_ctrl_y, key_ctrl_z,

    key_alt_a, key_alt_b, key_alt_c, key_alt_d, key_alt_e, key_alt_f, key_alt_g, key_alt_h, key_alt_i,
    key_alt_j, key_alt_k, key_alt_l, key_alt_m, key_alt_n, key_alt_o, key_alt_p, key_alt_q, key_alt_r,
    key_alt_s, key_alt_t, key_alt_u, key_alt_v, key_alt_w, key_alt_x, key_alt_y, key_alt_z,
    key_alt_1, key_alt_2, key_alt_3, key_alt_4, key_alt_5, key_alt_6, key_alt_7, key_alt_8, key_alt_9, key_alt_0,

    key_f1, key_f2, key_f3, key_f4, key_f5, key_f6, key_f7, key_f8, key_f9, key_f10, key_f11, key_f12,
    key_shift_f1, key_shift_f2, key_shift_f3, key_shift_f4, key_shift_f5, key_shift_f6,
    key_shift_f7, key_shift_f8, key_shift_f9, key_shift_f10, key_shift_f11, key_shift_f12,
    key_ctrl_f1, key_ctrl_f2, key_ctrl_f3, key_ctrl_f4, key_ctrl_f5, key_ctrl_f6,
    key_ctrl_f7, key_ctrl_f8, key_ctrl_f9, key_ctrl_f10, key_ctrl_f11, key_ctrl_f12,
    key_alt_f1, key_alt_f2, key_alt_f3, key_alt_f4, key_alt_f5, key_alt_f6,
    key_alt_f7, key_alt_f8, key_alt_f9, key_alt_f10, key_alt_f11, key_alt_f12,
};
// clang-format on

constexpr int key_code_count = key_alt_f12 + 1;

// Space and every character above it.
constexpr bool is_printable_key(key_code key) {
    return key >= key_space && key < key_alt_esc;
}

// 'a' to 'z' for Alt with a letter, else `key_none`.
constexpr int alt_key_to_letter(key_code key) {
    // key_alt_c lies 2 after key_alt_a and so gives 'c'.
    return key >= key_alt_a && key <= key_alt_z ? key - key_alt_a + 'a' : key_none;
}

// `key_none` for anything but 'a' to 'z'.
constexpr key_code letter_to_alt_key(int letter) {
    // 'c' gives key_alt_c, but 'C' gives key_none, so a capital has to be lowered first.
    return letter >= 'a' && letter <= 'z' ? letter - 'a' + key_alt_a : key_none;
}

} // namespace zq
