/*
 * Names single glyph bytes and gathers six of them into each box, so that a border changes its
 * line style by using another `box`.
 */
#pragma once
// The code page 437 characters that frames and widgets are drawn with.

namespace zq::glyph {

constexpr char bullet = '\x07';
constexpr char right_triangle = '\x10';
constexpr char left_triangle = '\x11';
constexpr char down_arrow = '\x19';
constexpr char up_triangle = '\x1e';
constexpr char down_triangle = '\x1f';
constexpr char medium_shade = '\xb1';
constexpr char vertical_line = '\xb3';
constexpr char last_branch = '\xc0';
constexpr char branch = '\xc3';
constexpr char horizontal_line = '\xc4';
constexpr char full_block = '\xdb';
constexpr char lower_half_block = '\xdc';
constexpr char upper_half_block = '\xdf';
constexpr char small_square = '\xfe';

struct box {
    char top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};
// The values go by position, so they must follow the order of the members: four corners, then the
// horizontal and the vertical line.
constexpr box single_box{'\xda', '\xbf', '\xc0', '\xd9', horizontal_line, vertical_line};
constexpr box double_box{'\xc9', '\xbb', '\xc8', '\xbc', '\xcd', '\xba'};

} // namespace zq::glyph
