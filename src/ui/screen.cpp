/*
 * Keeps the picture of the terminal as one array of cells, row after row, and passes it on
 * together with the cursor in `flush`. Text, fills and copied view buffers all end in write_cell,
 * which resolves transparent colours against what the cell already holds. What lies beneath must
 * therefore be written before what lies on top.
 */
#include "ui/screen.h"

namespace zq {
namespace {

std::uint8_t attribute_half(color wanted, std::uint8_t present) {
    if (is_transparent(wanted))
        return present;
    // A light colour is stored as its dark counterpart with the light bit added.
    return static_cast<std::uint8_t>(darkened(wanted)) | (is_light(wanted) ? screen_cell::light : 0);
}

void write_cell(screen_cell& cell, char ch, color_pair color) {
    cell.ch = static_cast<std::uint8_t>(ch);
    cell.foreground = attribute_half(foreground_of(color), cell.foreground);
    cell.background = attribute_half(background_of(color), cell.background);
}

} // namespace

screendrawbuf::screendrawbuf(terminal& output) : output_(output) {
    const auto [columns, rows] = output.size();
    area_ = {0, 0, columns, rows};
    cells_.resize(static_cast<std::size_t>(columns) * rows);
}

// Leaves the last picture, with the cursor where the shell's prompt belongs.
screendrawbuf::~screendrawbuf() {
    // A terminal without cells leaves the vector empty, where back() would be undefined.
    if (!cells_.empty())
        cells_.back() = {};
    cursor_ = {.x = 0, .y = area_.h - 1, .hidden = false, .block = false};
    flush();
}

void screendrawbuf::copy_from(const drawbuf& source, int x, int y, bounds clip) {
    const bounds placed{x, y, source.area().w, source.area().h};
    // Clipping to the screen as well as to `clip` keeps every index below inside both buffers,
    // even for a source that hangs over an edge.
    const bounds inside = intersect_bounds(intersect_bounds(placed, clip), area_);
    if (inside.empty())
        return;
    for (int row = inside.y; row < inside.bottom(); ++row) {
        // A source 10 wide placed at (-3, 2) starts on screen row 4 with its cell 2 * 10 + 3 = 23.
        const auto first = static_cast<std::size_t>(row - y) * placed.w + (inside.x - x);
        std::size_t target = index_of(inside.x, row);
        for (const draw_cell& cell : source.cells().subspan(first, inside.w))
            write_cell(cells_[target++], cell.ch, cell.color);
    }
}

void screendrawbuf::flush() {
    output_.show(cells_, cursor_);
}

void screendrawbuf::set_cursor(int x, int y) {
    cursor_.x = x;
    cursor_.y = y;
    show_cursor();
}

// Neither this nor write_repeated checks its range: the cells from `first_cell` on must exist.
void screendrawbuf::write_text(std::size_t first_cell, color_pair color, std::string_view text) {
    for (const char ch : text)
        write_cell(cells_[first_cell++], ch, color);
}

void screendrawbuf::write_repeated(std::size_t first_cell, color_pair color, char ch, int count) {
    for (screen_cell& cell : std::span(cells_).subspan(first_cell, count))
        write_cell(cell, ch, color);
}

} // namespace zq
