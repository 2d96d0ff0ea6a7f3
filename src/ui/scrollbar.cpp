/*
 * Computes scroll thumbs as fractions of `whole` and paints them between two arrow cells.
 * percent_thumb turns counts into such a fraction, and draw_scrollbar scales it to the length of
 * the track. The view class keeps a thumb and is enabled only while that thumb is smaller than the
 * whole; other views can call draw_scrollbar directly.
 */
#include "ui/scrollbar.h"

#include "ui/glyphs.h"

#include <algorithm>

namespace zq {
namespace {

constexpr int whole = scroll_thumb::whole;

// The product can exceed 64 bits for large counts, hence the wide type. `total` must not be zero,
// which percent_thumb ensures by returning early when `size` reaches it.
int percentage(std::uint64_t part, std::uint64_t total) {
    __extension__ using wide = unsigned __int128;
    return static_cast<int>(wide{part} * whole / total);
}

} // namespace

void zq_scrollbar::init(const bounds& area, orientation direction) {
    zq_view::init(area, view_option::resizable | view_option::transparent);
    direction_ = direction;
    set_resize_rule(direction == orientation::vertical ? resize_rule{on_resize::move, on_resize::stretch}
                                                       : resize_rule{on_resize::stretch, on_resize::move});
}

void zq_scrollbar::set_thumb(scroll_thumb thumb) {
    thumb_ = thumb;
    if (thumb.size < whole)
        enable();
    else
        disable();
}

void zq_scrollbar::draw() {
    if (is_enabled())
        draw_scrollbar(*this, {0, 0, width(), height()}, direction_, thumb_);
}

void draw_scrollbar(zq_view& view, const bounds& area, orientation direction, scroll_thumb thumb) {
    const bool vertical = direction == orientation::vertical;
    const color_pair color = view.get_color(generic_role::scrollbar);
    const auto paint = [&](int start, int length, char ch) {
        if (vertical)
            view.fill(area.x, area.y + start, 1, length, color, ch);
        else
            view.fill(area.x + start, area.y, length, 1, color, ch);
    };

    const int track = (vertical ? area.h : area.w) - 2;
    if (track > 0) {
        // At least one cell, so that the thumb of a huge text stays visible. On a track of 10,
        // half the whole at a quarter gives length 5 and start 2.
        const int length = std::max(1, track * thumb.size / whole);
        const int last_start = track - length;
        // Both divisions round down and could leave a gap at the end, so a thumb that reaches the
        // whole is set against the end of the track.
        const int start = thumb.position + thumb.size >= whole ? last_start : track * thumb.position / whole;
        paint(1, track, ' ');
        paint(1 + std::min(start, last_start), length, glyph::medium_shade);
    }
    paint(0, 1, vertical ? glyph::up_triangle : glyph::left_triangle);
    paint(track + 1, 1, vertical ? glyph::down_triangle : glyph::right_triangle);
}

std::optional<scroll_thumb> percent_thumb(std::uint64_t start, std::uint64_t size, std::uint64_t total) {
    if (size >= total)
        return std::nullopt;
    const int share = percentage(size, total);
    // Comparing with total - size avoids a sum that could overflow. From the last page on,
    // position and share add up to exactly `whole`, which draw_scrollbar takes as the end.
    return scroll_thumb{start < total - size ? percentage(start, total) : whole - share, share};
}

} // namespace zq
