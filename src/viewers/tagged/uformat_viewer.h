#pragma once
// The viewer that nearly every page of a binary window is made of. It shows the tagged lines of its producers with the
// file's bytes filled in, and lets the user move between the tags, type over them, follow them, select and search.
//
// Its code is split by concern: uformat_draw, uformat_keys, uformat_commands and uformat_search.

#include "core/settings/palette.h"
#include "viewers/format_viewer.h"
#include "viewers/lines/rendered_line.h"
#include "viewers/tagged/line_window.h"

namespace zq {

struct search_query;

class zq_uformat_viewer : public zq_format_viewer {
public:
    void done() override;

    // The producer's lines follow those of the ones inserted before.
    template <class Sub> Sub& insert_sub(owned<Sub> sub) {
        Sub& inserted = *sub;
        subs_.append(std::move(sub));
        return inserted;
    }
    // Makes a producer over the viewer's file and inserts it: viewer.add_sub<zq_mask_sub>(uid).
    template <class Sub, class... Args> Sub& add_sub(Args&&... args) {
        return insert_sub(make<Sub>(get_file(), std::forward<Args>(args)...));
    }
    void clear_subs();
    // Puts the cursor on the first selectable tag. Does nothing the second time, until `clear_subs`.
    void complete_init();
    void set_search_modes(search_modes modes) { search_mode_mask_ = modes; }

    [[nodiscard]] const viewer_pos& top() const { return window_.top(); }
    [[nodiscard]] const viewer_pos& cursor() const { return window_.cursor(); }
    [[nodiscard]] std::optional<tag> cursor_tag() const { return window_.cursor_tag(); }

    void handle_msg(view_msg& msg) override;
    key_label function_key(key_code key, bool execute) override;
    void draw() override;
    void resize(int dw, int dh) override;
    void reload_palette() override;

    owned<Object> create_vstate() override;
    void restore_vstate(const Object& state) override;
    // That of the edit tag under the cursor.
    std::optional<file_offset> current_offset() override;
    std::optional<viewer_pos> current_pos() override;
    bool goto_offset(file_offset offset, save_vstate save) override;
    bool goto_pos(const viewer_pos& pos, save_vstate save) override;
    // The whole number: the place that uses an offset refuses one beyond the file, in its own words.
    std::optional<file_offset> number_to_offset(qword number) override { return number; }
    selection_range get_selection() const override { return selection_; }
    void set_selection(selection_range selection) override;

protected:
    // Enter on a link that no producer took; answers whether it led anywhere.
    virtual bool follow_link(line_locator /*target*/) { return false; }

    // Back to the first line, as after `complete_init`.
    void reset_cursor();
    // Takes msg_file_size_changed and goes back to the first line, unless the user has had no part in the change.
    void restart_after_resize(view_msg& msg);
    // For a producer whose lines were cut anew: shows `top_line` first if the cursor's new place allows.
    void reposition(const viewer_pos& top_line, const viewer_pos& cursor_pos);
    // "view 1fh/31 selection 10h-1fh (16 bytes)", for viewers of plain bytes.
    [[nodiscard]] std::string byte_position_text();

    owned<zq_search_result> find_physical(const zq_search_request& request, file_offset start,
                                          file_offset end) override;
    std::optional<searched_stretch> plainly_searched_stretch() override;
    owned<zq_search_result> find_visual(const zq_search_request& request, const viewer_pos& start) override;
    std::optional<viewer_pos> next_search_pos(const viewer_pos& pos) override;

private:
    // How a tag stands to the cursor. A twin has the cursor's index in another group, as a byte's character has.
    enum class tag_focus { none, twin, cursor };

    [[nodiscard]] std::optional<tag> cursor_edit_tag() const;
    void cursor_moved();
    void answer_scroll_info(view_msg& msg);

    // Drawing
    void draw_line(int row, const shown_line& line);
    void draw_clip_marks(int row, int line_width);
    [[nodiscard]] color_pair tag_color(const tag& field, tag_focus focus);
    [[nodiscard]] color_pair edit_tag_color(const tag& field, tag_focus focus);
    void show_edit_cursor();
    [[nodiscard]] std::optional<column_span> cursor_span();
    void scroll_to_cursor_column();

    // Keys and editing
    bool handle_key(key_code key);
    bool handle_cursor_key(key_code key);
    bool move_cursor(key_code key);
    void move_and_select(key_code key);
    // The edit tag under the cursor, if it can be typed over now.
    [[nodiscard]] std::optional<tag> editable_tag() const;
    [[nodiscard]] int digit_in(const tag& field) const;
    bool edit_cursor_left();
    bool edit_cursor_right();
    void go_to_last_digit();
    bool edit_input(key_code key);
    void edit_advance(const tag& edited);
    bool restore_byte();
    bool follow_tag();

    // Commands
    bool run_command(msg_id command);
    void toggle_edit_mode();
    [[nodiscard]] bool settle_pending_edits();
    void view_in_other();
    void copy_selection();
    void paste();
    void ask_for_size();
    void ask_for_block_operation();

    // Searching
    bool handle_search_key(key_code key);
    void ask_and_search();
    [[nodiscard]] owned<zq_search_result> run_query(const search_query& query);
    void ask_and_replace();

    sub_list subs_;
    line_window window_{subs_, get_bounds()};
    bool init_done_ = false;
    unsigned subs_generation_ = 0; // a saved view state of earlier producers is void
    int edit_digit_ = 0;
    int xscroll_ = 0;
    selection_range selection_;
    bool select_mode_ = false; // cursor keys select without Shift
    view_palette tags_palette_;
    search_modes search_mode_mask_ = search_modes::regex;
};

} // namespace zq
