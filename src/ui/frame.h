/*
 * Declares the frame view and the style flags that decide which parts of it are drawn. The setters
 * only store their value, and the next `draw` works from what is stored.
 */
#pragma once
// The border of a window, with its title, number and close box.

#include "ui/view.h"

namespace zq {

// A view that shows a text which others set.
class zq_text : public zq_view {
public:
    // Does nothing by default, so a subclass that shows the text has to override it.
    virtual void set_text(std::string_view) {}
};

// Each style is one bit, so that styles can be combined.
enum class frame_style : std::uint32_t {
    plain = 0,
    close_box = 0x01,
    title = 0x02,
    number = 0x04,
    resizable = 0x08,
    movable = 0x10,
    focused = 0x20, // double lines; the window sets it
};
template <> inline constexpr bool is_flag_set<frame_style> = true;

// Each preset adds one flag to the one before, from 0x03 here to 0x1f for numbered windows.
// `focused` is in none of them.
constexpr frame_style fixed_dialog_frame = frame_style::close_box | frame_style::title;
constexpr frame_style movable_dialog_frame = fixed_dialog_frame | frame_style::movable;
constexpr frame_style resizable_dialog_frame = movable_dialog_frame | frame_style::resizable;
constexpr frame_style numbered_window_frame = resizable_dialog_frame | frame_style::number;

enum class drag_mode { none, moving, resizing };

class zq_frame : public zq_text {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x04");

    void init(const bounds& area, std::string_view title, frame_style style, int number = 0);
    [[nodiscard]] object_id_t object_id() const override { return class_id; }

    [[nodiscard]] frame_style get_style() const { return style_; }
    [[nodiscard]] bool has_style(frame_style style) const { return has(style_, style); }
    // Replaces the whole set, so a caller who wants to change one flag must pass the others along.
    void set_style(frame_style style) { style_ = style; }
    void set_drag_mode(drag_mode mode) { drag_mode_ = mode; }
    void set_number(int number) override { number_ = number; }
    // The title is kept as the view's description, which `shown_title` reads back when nothing is
    // being dragged.
    void set_text(std::string_view title) override { set_description(title); }
    void draw() override;

private:
    [[nodiscard]] color_pair frame_color() const;
    [[nodiscard]] std::string_view shown_title() const;
    void draw_border(color_pair color);
    void draw_title(color_pair color, int left_used, int right_used);

    frame_style style_ = frame_style::plain;
    drag_mode drag_mode_ = drag_mode::none;
    int number_ = 0;
};

} // namespace zq
