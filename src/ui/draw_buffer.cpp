/*
 * Clips text and fills to the buffer's rectangle, turns screen positions into cell indexes and
 * blends the colours in. The base class does the clipping, so the write functions of `drawbuf`
 * index its cells without checks of their own.
 */
#include "ui/draw_buffer.h"

namespace zq {
namespace {

// The result is in 0 to 7 and differs from the argument: 7 gives 0, 9 gives 2.
color next_dark_color(color value) {
    constexpr int dark_color_count = 8;
    return static_cast<color>((static_cast<int>(value) + 1) % dark_color_count);
}

} // namespace

color_pair mix_color_pairs(color_pair old, color_pair added) {
    const bool foreground_kept = is_transparent(foreground_of(added));
    const bool background_kept = is_transparent(background_of(added));
    color foreground = foreground_of(foreground_kept ? old : added);
    color background = background_of(background_kept ? old : added);
    // Only a half taken from `old` is changed, the foreground if both are. Old colours 7 on 1
    // under transparent on 7 would give 7 on 7, so the foreground becomes 0. Equal colours that
    // `added` itself asks for stay.
    if (foreground == background && foreground != color::transparent) {
        if (foreground_kept)
            foreground = next_dark_color(background);
        else if (background_kept)
            background = next_dark_color(background);
    }
    return make_color_pair(foreground, background);
}

void genericdrawbuf::fill(bounds rectangle, color_pair color, char ch) {
    const bounds inside = intersect_bounds(rectangle, area_);
    if (inside.empty())
        return;
    for (int y = inside.y; y < inside.bottom(); ++y)
        write_repeated(index_of(inside.x, y), color, ch, inside.w);
}

int genericdrawbuf::print_text(int x, int y, color_pair color, std::string_view text) {
    // A start right of the area would give a negative number, which is huge as a `size_t`, hence
    // the 0.
    const auto reach = static_cast<std::size_t>(std::max(0, area_.right() - x));
    const bounds inside = intersect_bounds({x, y, static_cast<int>(std::min(text.size(), reach)), 1}, area_);
    if (inside.empty())
        return 0;
    // Skips what was cut off on the left: "hello" at x 8 in an area starting at 10 writes "llo" at
    // 10.
    write_text(index_of(inside.x, y), color, text.substr(inside.x - x, inside.w));
    return inside.w;
}

int genericdrawbuf::print_text_n(int x, int y, color_pair color, int max, std::string_view text) {
    return print_text(x, y, color, text.substr(0, std::max(0, max)));
}

void drawbuf::set_bounds(bounds area) {
    area_ = area;
    cells_.assign(area.empty() ? 0 : static_cast<std::size_t>(area.w) * area.h, draw_cell{});
}

void drawbuf::write_text(std::size_t first_cell, color_pair color, std::string_view text) {
    auto cell = cells_.begin() + static_cast<std::ptrdiff_t>(first_cell);
    for (const char ch : text) {
        *cell = {ch, mix_color_pairs(cell->color, color)};
        ++cell;
    }
}

void drawbuf::write_repeated(std::size_t first_cell, color_pair color, char ch, int count) {
    for (draw_cell& cell : std::span(cells_).subspan(first_cell, count))
        cell = {ch, mix_color_pairs(cell.color, color)};
}

} // namespace zq
