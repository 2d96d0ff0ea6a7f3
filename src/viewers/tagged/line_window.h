#pragma once
// The part of a viewer's lines that is on the screen, and the cursor in it: every move, without keys or drawing.

#include "ui/bounds.h"
#include "viewers/lines/sub_list.h"

namespace zq {

// The cursor keeps to lines with a selectable tag. Where there are none it stays behind, off the screen, and only the
// lines scroll; a jump may also put it on a line without one.
class line_window {
public:
    struct state {
        viewer_pos top;
        viewer_pos cursor;  // without a producer while there are no lines
        int cursor_row = 0; // counted from the top line; may lie outside the window
    };

    // Both are borrowed, and may change.
    line_window(const sub_list& subs, const bounds& area) : subs_(subs), area_(area) {}

    [[nodiscard]] const state& get_state() const { return state_; }
    void set_state(const state& saved) { state_ = saved; }
    [[nodiscard]] const viewer_pos& top() const { return state_.top; }
    [[nodiscard]] const viewer_pos& cursor() const { return state_.cursor; }
    [[nodiscard]] bool cursor_on_screen() const;
    [[nodiscard]] std::optional<tag> cursor_tag() const;

    // The lines to show. Edits and analysis change lines under the top and the cursor; both find a new place here.
    std::vector<shown_line> settled_rows();

    // The moves answer whether the cursor went anywhere.
    bool set_cursor(const viewer_pos& pos);
    bool line_step(direction way);
    bool page_step(direction way);
    bool cursor_left();
    bool cursor_right();
    bool cursor_home();
    bool cursor_end();
    bool next_group();
    // To the edit tag after the one that shows `edited`, wherever the edit has left that.
    bool advance_past(const tag& edited);
    void to_first_line();
    void to_last_line();
    // For a window that has become lower.
    void scroll_to_cursor();

    // The edit tag of that offset, else a line for it.
    [[nodiscard]] std::optional<viewer_pos> find_offset(file_offset offset) const;

private:
    [[nodiscard]] int height() const { return area_.h; }
    [[nodiscard]] int tags_in_cursor_group() const;
    void place_cursor(const shown_line& line, const viewer_pos& wanted, int row);
    bool try_line(const shown_line& line, int row);
    void scroll(direction way, int count);
    bool set_tag_index(int index);

    const sub_list& subs_;
    const bounds& area_;
    state state_;
};

} // namespace zq
