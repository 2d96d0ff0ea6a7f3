#pragma once
// The colours of the PC text screen, and the foreground and background pair that everything is drawn with.

#include <cstdint>

namespace zq {

enum class color : std::uint8_t {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    light_grey,
    transparent, // keep the colour that the cell already has

    dark_grey = 0x80,
    light_blue,
    light_green,
    light_cyan,
    light_red,
    light_magenta,
    yellow,
    white,
};

inline constexpr std::uint8_t color_light_bit = 0x80;

// Stored as it stands: (foreground << 8) | background.
using color_pair = std::uint32_t;

inline constexpr unsigned foreground_shift = 8;

constexpr color_pair make_color_pair(color foreground, color background) {
    return static_cast<color_pair>(foreground) << foreground_shift | static_cast<color_pair>(background);
}

constexpr color foreground_of(color_pair pair) {
    return static_cast<color>(static_cast<std::uint8_t>(pair >> foreground_shift));
}

constexpr color background_of(color_pair pair) {
    return static_cast<color>(static_cast<std::uint8_t>(pair));
}

constexpr bool is_light(color value) {
    return (static_cast<std::uint8_t>(value) & color_light_bit) != 0;
}

constexpr color lightened(color value) {
    return static_cast<color>(static_cast<std::uint8_t>(value) | color_light_bit);
}

constexpr color darkened(color value) {
    return static_cast<color>(static_cast<std::uint8_t>(value) & ~color_light_bit);
}

constexpr bool is_transparent(color value) {
    return darkened(value) == color::transparent;
}

} // namespace zq
