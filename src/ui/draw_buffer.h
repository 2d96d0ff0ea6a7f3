#pragma once
// Rectangles of character cells to draw into. Coordinates are always those of the screen, and whatever falls outside
// a buffer is dropped.

#include "core/color.h"
#include "ui/bounds.h"

#include <span>
#include <string_view>
#include <vector>

namespace zq {

constexpr color_pair transparent_pair = make_color_pair(color::transparent, color::transparent);

// `added` laid over `old`. A half that shows through is changed where it would make the character invisible.
color_pair mix_color_pairs(color_pair old, color_pair added);

class genericdrawbuf {
public:
    virtual ~genericdrawbuf() = default;

    const bounds& area() const { return area_; }

    void fill(bounds rectangle, color_pair color, char ch);
    void put_char(int x, int y, color_pair color, char ch) { print_text(x, y, color, {&ch, 1}); }

    // Every byte of `text` is a glyph, control codes included. Both answer the number of cells written.
    int print_text(int x, int y, color_pair color, std::string_view text);
    int print_text_n(int x, int y, color_pair color, int max, std::string_view text);

protected:
    // Where the cell at (x, y), which must lie inside, is kept in a row-by-row array.
    std::size_t index_of(int x, int y) const { return static_cast<std::size_t>(y - area_.y) * area_.w + (x - area_.x); }

    // Both get runs that lie within one row.
    virtual void write_text(std::size_t first_cell, color_pair color, std::string_view text) = 0;
    virtual void write_repeated(std::size_t first_cell, color_pair color, char ch, int count) = 0;

    bounds area_;
};

struct draw_cell {
    char ch = ' ';
    color_pair color = transparent_pair;
};

// A view's private picture of itself, which is copied to the screen.
class drawbuf final : public genericdrawbuf {
public:
    explicit drawbuf(bounds area = {}) { set_bounds(area); }

    // Both clear the cells.
    void set_bounds(bounds area);
    void resize(int dw, int dh) { set_bounds({area_.x, area_.y, area_.w + dw, area_.h + dh}); }

    void move(int dx, int dy) { area_ = area_.moved(dx, dy); }

    // Row by row.
    std::span<const draw_cell> cells() const { return cells_; }

private:
    void write_text(std::size_t first_cell, color_pair color, std::string_view text) override;
    void write_repeated(std::size_t first_cell, color_pair color, char ch, int count) override;

    std::vector<draw_cell> cells_;
};

} // namespace zq
