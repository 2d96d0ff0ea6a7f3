#pragma once
// A framed group that the user can move and resize, with scroll bars, a position text and a local menu.

#include "ui/frame.h"
#include "ui/group.h"
#include "ui/scrollbar.h"

namespace zq {

class zq_window : public zq_group {
public:
    static constexpr object_id_t class_id = make_id("OBJ\x03");

    void init(const bounds& area, std::string_view title, frame_style style, int number = 0);
    [[nodiscard]] object_id_t object_id() const override { return class_id; }

    // Null takes the frame away.
    void set_frame(owned<zq_frame> frame);
    [[nodiscard]] zq_frame* get_frame() const { return frame_; }
    void set_title(std::string_view title);
    [[nodiscard]] int get_number() const override { return number_; }
    void set_number(int number) override;

    // The window feeds these from its content's answers to msg_scroll_info. Their bounds count from the inside of
    // the frame, like those of every other child.
    void set_horizontal_scrollbar(owned<zq_scrollbar> bar);
    void set_vertical_scrollbar(owned<zq_scrollbar> bar);
    void set_position_text(owned<zq_text> text);
    // Puts a vertical scroll bar on the right edge of the frame.
    void add_vertical_scrollbar();

    // The inside of the frame: on the screen, and as the bounds of a child that fills it.
    [[nodiscard]] bounds client_bounds() const;
    [[nodiscard]] bounds client_area() const;

    void handle_msg(view_msg& msg) override;
    void draw() override;
    void redraw() override;
    void gain_focus() override;
    void lose_focus() override;
    void raise_child(zq_view& view) override;

protected:
    [[nodiscard]] int border_width() const override { return frame_ ? 1 : 0; }

private:
    template <class T> void replace_part(T*& part, owned<T> replacement);
    void update_scrollbar(zq_scrollbar* bar, scroll_query query);
    bool handle_dragging(const view_msg& msg);
    void set_drag_mode(drag_mode mode);
    void toggle_dragging();
    void next_drag_mode();
    void drag(key_code key);
    void move_by_key(key_code key, const bounds& limits);
    void resize_by_key(key_code key, const bounds& limits);

    zq_frame* frame_ = nullptr;
    zq_scrollbar* horizontal_scrollbar_ = nullptr;
    zq_scrollbar* vertical_scrollbar_ = nullptr;
    zq_text* position_text_ = nullptr;
    int number_ = 0;
    drag_mode drag_mode_ = drag_mode::none;
};

} // namespace zq
