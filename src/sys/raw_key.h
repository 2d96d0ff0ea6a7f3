#pragma once
// Keys as the PC keyboard reports them: a character, or `raw::extended` plus a scan code.

#include <array>
#include <cstdint>

namespace zq {

using raw_key = std::uint32_t;

namespace raw {

constexpr raw_key extended = 0x100;
constexpr raw_key shifted = 0x80000000; // marks the cursor-block keys, which have no scan code of their own for Shift

constexpr raw_key backspace = 0x08;
constexpr raw_key tab = 0x09;
constexpr raw_key enter = 0x0d;
constexpr raw_key esc = 0x1b;
constexpr raw_key shift_tab = 0x10f;
constexpr raw_key alt_esc = 0x101;
constexpr raw_key alt_backspace = 0x10e;
constexpr raw_key alt_tab = 0x1a5;
constexpr raw_key alt_keypad_enter = 0x1a6;

constexpr raw_key ctrl_a = 0x01; // the other letters follow
constexpr raw_key ctrl_c = 0x03;
constexpr raw_key alt_1 = 0x178; // Alt+2 to Alt+9 and Alt+0 follow

constexpr std::array<raw_key, 26> alt_letters{
    0x11e, 0x130, 0x12e, 0x120, 0x112, 0x121, 0x122, 0x123, 0x117, 0x124, 0x125, 0x126, 0x132, // A to M
    0x131, 0x118, 0x119, 0x110, 0x113, 0x11f, 0x114, 0x116, 0x12f, 0x111, 0x12d, 0x115, 0x12c, // N to Z
};

struct cursor_key {
    raw_key plain;
    raw_key ctrl;
};

constexpr cursor_key left{0x14b, 0x173};
constexpr cursor_key right{0x14d, 0x174};
constexpr cursor_key up{0x148, 0x18d};
constexpr cursor_key down{0x150, 0x191};
constexpr cursor_key pgup{0x149, 0x184};
constexpr cursor_key pgdn{0x151, 0x176};
constexpr cursor_key home{0x147, 0x177};
constexpr cursor_key end{0x14f, 0x175};
constexpr cursor_key ins{0x152, 0x192};
constexpr cursor_key del{0x153, 0x193};
inline constexpr std::array cursor_keys{left, right, up, down, pgup, pgdn, home, end, ins, del};

// F11 and F12 came late to the keyboard, so their codes do not follow those of F1 to F10.
struct function_keys {
    raw_key f1;
    raw_key f11;

    static constexpr int count = 12;
    static constexpr int first_late_key = 11;

    constexpr raw_key operator()(int number) const {
        return number < first_late_key ? f1 + (number - 1) : f11 + (number - first_late_key);
    }
};

constexpr function_keys function{0x13b, 0x185};
constexpr function_keys shift_function{0x154, 0x187};
constexpr function_keys ctrl_function{0x15e, 0x189};
constexpr function_keys alt_function{0x168, 0x18b};

} // namespace raw
} // namespace zq
