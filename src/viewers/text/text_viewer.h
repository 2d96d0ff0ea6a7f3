#pragma once
// Shows a text line by line, with tabs expanded, syntax colours, a selection and a cursor that may stand beyond the end
// of its line.

#include "ui/commands.h"
#include "ui/view.h"
#include "viewers/search/search_request.h"
#include "viewers/text/text_file.h"

namespace zq {

class zq_physical_search_result;

constexpr msg_id cmd_goto_line = command_id(0x259);
constexpr msg_id cmd_choose_highlighting = command_id(0x25a);

// What part of the text is shown and where the cursor is. The columns are display columns.
struct text_viewport {
    std::size_t top_line = 0;
    std::size_t hscroll = 0;
    std::size_t cursor_line = 0;
    std::size_t cursor_column = 0;
};

class zq_text_viewer : public zq_view {
public:
    void init(const bounds& area, maybe_owned<zq_ltextfile> text, lexer_list lexers = {});
    void done() override;

    zq_ltextfile& textfile() const { return *textfile_; }
    // Borrowed; null for no highlighting.
    void set_lexer(zq_syntax_lexer* lexer);

    text_pos get_cursor_pos() const;
    // Scrolls as little as it takes to show the position. A line beyond the text is the last one.
    void goto_pos(text_pos pos);

    text_range get_selection() const { return selection_; }
    // An empty or reversed range clears the selection.
    void select_set(text_range range);
    void select_clear() { select_set({}); }

    void handle_msg(view_msg& msg) override;
    void on_config_changed() override;
    void draw() override;
    void resize(int dw, int dh) override;

protected:
    // Each answers whether it took the key or command.
    virtual bool handle_key(key_code key);
    virtual bool handle_command(msg_id command);

    struct function_key_binding {
        std::string_view label;
        msg_id command;
    };
    virtual std::optional<function_key_binding> function_key(int number) const;

    virtual std::string position_indicator() const;
    virtual color_pair text_color() const;
    virtual bool overwrite_mode() const { return false; }
    // Whether a highlighted text shows where its lines and the text itself end.
    virtual bool shows_markers() const { return false; }

    // Starts at the top of another text, without a lexer.
    void set_textfile(maybe_owned<zq_ltextfile> text);
    const text_viewport& viewport() const { return viewport_; }
    void set_viewport(const text_viewport& viewport);
    std::size_t tab_size() const { return tab_size_; }
    // "LINE:COLUMN ", as the user counts them.
    std::string cursor_text() const;
    // False when the user has been told that a part is missing.
    bool copy_selection_to_clipboard();

private:
    // text_viewer_cursor.cpp
    bool handle_movement_key(key_code key);
    bool move_cursor(key_code key);
    void scroll_up();
    void scroll_down();
    void show_cursor();
    void select_add(text_pos from, text_pos to);

    // text_viewer_draw.cpp
    void draw_line(int row, std::size_t line);
    void draw_cells(int row, std::size_t& display_column, std::string_view cells, color_pair color);
    color_pair color_at(text_pos pos, color_pair unselected) const;

    // text_viewer_dialogs.cpp
    void ask_for_line();
    void choose_highlighting();
    void ask_for_search();
    void continue_search();
    void search_from(file_offset start, const char* failure_text);
    void show_search_result(const zq_physical_search_result& found);

    void answer_scroll_info(view_msg& msg) const;
    std::size_t rows() const { return std::max(height(), 1); }
    std::size_t columns() const { return std::max(width(), 1); }

    maybe_owned<zq_ltextfile> textfile_;
    lexer_list lexers_;
    zq_syntax_lexer* lexer_ = nullptr;
    text_viewport viewport_;
    text_range selection_;
    bool select_mode_ = false;
    std::string eol_marker_;
    std::string eof_marker_;
    std::size_t tab_size_ = 1;
    owned<zq_search_request> last_search_;
};

} // namespace zq
