// How the text viewer's cursor moves, scrolls the view and extends the selection.

#include "viewers/text/text_viewer.h"

#include "viewers/text/syntax/lang_lexer.h"
#include "viewers/text/text_columns.h"

#include <algorithm>

namespace zq {
namespace {

struct shifted_key {
    key_code with_shift;
    key_code plain;
};

// Movement keys that aren't listed, such as key_ctrl_pgup, have no shifted form and select only in
// select mode.
constexpr shifted_key selecting_keys[] = {
    {key_shift_left, key_left},
    {key_shift_right, key_right},
    {key_shift_up, key_up},
    {key_shift_down, key_down},
    {key_shift_pgup, key_pgup},
    {key_shift_pgdn, key_pgdn},
    {key_shift_home, key_home},
    {key_shift_end, key_end},
    {key_shift_ctrl_left, key_ctrl_left},
    {key_shift_ctrl_right, key_ctrl_right},
};

constexpr byte_set between_words = ~chars::word;

std::optional<text_pos> previous_word(const zq_ltextfile& text, text_pos from) {
    for (std::size_t line = from.line + 1; line-- > 0;) {
        const std::string content = text.get_line(line);
        // The cursor may stand beyond the end of its line, where there is no character to look at.
        std::size_t column = line == from.line ? std::min(from.column, content.size()) : content.size();
        while (column > 0 && between_words.contains(content[column - 1]))
            --column;
        // Only separators lie before the cursor here, so the search goes on at the end of the line
        // above.
        if (column == 0)
            continue;
        while (column > 0 && chars::word.contains(content[column - 1]))
            --column;
        return text_pos{line, column};
    }
    return std::nullopt;
}

std::optional<text_pos> next_word(const zq_ltextfile& text, text_pos from) {
    for (std::size_t line = from.line; text.has_line(line); ++line) {
        const std::string content = text.get_line(line);
        // On the first line the rest of the word under the cursor is passed over: in "foo bar"
        // from column 1, the word ends at 3 and the next starts at 4. Later lines are searched
        // from column 0, where a word may begin at once.
        const std::size_t word_end = line == from.line ? chars::word.skip(content, from.column) : 0;
        const std::size_t column = between_words.skip(content, word_end);
        if (column < content.size())
            return text_pos{line, column};
    }
    return std::nullopt;
}

std::size_t one_less(std::size_t value) {
    return value > 0 ? value - 1 : 0;
}

// The start nearest to `start` of a window of `size` cells that shows the cell `wanted`.
std::size_t scrolled_to_show(std::size_t wanted, std::size_t start, std::size_t size) {
    // With 25 cells from 0, cell 30 moves the start to 6, which makes it the last one shown; with
    // a start of 10, cell 3 moves it to 3. `size` must be at least 1, which rows() and columns()
    // see to.
    return std::clamp(start, wanted - std::min(wanted, size - 1), wanted);
}

} // namespace

text_pos zq_text_viewer::get_cursor_pos() const {
    const std::size_t line = viewport_.cursor_line;
    return {line, to_character_column(textfile_->get_line(line), viewport_.cursor_column, tab_size_)};
}

void zq_text_viewer::goto_pos(text_pos pos) {
    viewport_.cursor_line = textfile_->clamp(pos).line;
    // Uses the column as given, not the clamped one, so the cursor can be put beyond the end of
    // the line.
    viewport_.cursor_column = to_display_column(textfile_->get_line(viewport_.cursor_line), pos.column, tab_size_);
    show_cursor();
}

void zq_text_viewer::set_viewport(const text_viewport& viewport) {
    viewport_ = viewport;
    show_cursor();
}

void zq_text_viewer::resize(int dw, int dh) {
    zq_view::resize(dw, dh);
    show_cursor();
}

void zq_text_viewer::show_cursor() {
    // The line is limited first because the scrolling follows from it. The column has no upper
    // limit, and the view scrolls after it.
    viewport_.cursor_line = std::min(viewport_.cursor_line, textfile_->line_count() - 1);
    viewport_.top_line = scrolled_to_show(viewport_.cursor_line, viewport_.top_line, rows());
    viewport_.hscroll = scrolled_to_show(viewport_.cursor_column, viewport_.hscroll, columns());
    mark_dirty();
}

bool zq_text_viewer::handle_movement_key(key_code key) {
    const auto* shifted = std::ranges::find(selecting_keys, key, &shifted_key::with_shift);
    const bool has_shift = shifted != std::end(selecting_keys);
    // Taken before the move, as it is where a selection made by this key begins.
    const text_pos anchor = get_cursor_pos();
    if (!move_cursor(has_shift ? shifted->plain : key))
        return false;
    // move_cursor() may leave the cursor below the last line. This brings it back before its
    // position is used for the selection.
    show_cursor();
    // Shift reverses the mode: it selects outside select mode and only moves within it. A move
    // that doesn't select leaves the selection as it was.
    if (has_shift != select_mode_)
        select_add(anchor, get_cursor_pos());
    return true;
}

bool zq_text_viewer::move_cursor(key_code key) {
    const text_pos cursor = get_cursor_pos();
    switch (key) {
    case key_left: viewport_.cursor_column = one_less(viewport_.cursor_column); break;
    case key_right: ++viewport_.cursor_column; break;
    // Only the line changes, so the display column survives a way across shorter lines.
    case key_up: viewport_.cursor_line = one_less(cursor.line); break;
    case key_down: ++viewport_.cursor_line; break;
    case key_pgup: scroll_up(); break;
    case key_pgdn: scroll_down(); break;
    case key_home: viewport_.cursor_column = 0; break;
    case key_end: goto_pos({cursor.line, textfile_->line_length(cursor.line)}); break;
    case key_ctrl_left: goto_pos(previous_word(*textfile_, cursor).value_or(cursor)); break;
    case key_ctrl_right: goto_pos(next_word(*textfile_, cursor).value_or(cursor)); break;
    case key_ctrl_pgup: viewport_ = {}; break;
    // The top line starts at 0 here, and show_cursor() then scrolls just far enough to put the
    // last line in the bottom row.
    case key_ctrl_pgdn: viewport_ = {.cursor_line = textfile_->line_count() - 1}; break;
    default: return false;
    }
    return true;
}

void zq_text_viewer::scroll_up() {
    // One row less than the view, so that a line of the old page stays visible.
    const std::size_t distance = rows() - 1;
    if (viewport_.top_line < distance) {
        viewport_.top_line = viewport_.cursor_line = 0;
    } else {
        viewport_.top_line -= distance;
        // Can't fall below 0, because the cursor is never above the top line.
        viewport_.cursor_line -= distance;
    }
}

void zq_text_viewer::scroll_down() {
    const std::size_t distance = rows() - 1;
    if (viewport_.top_line + distance + rows() > textfile_->line_count()) {
        viewport_.cursor_line = textfile_->line_count() - 1;
    } else {
        viewport_.top_line += distance;
        viewport_.cursor_line += distance;
    }
}

// A step that starts at one end of the selection drags that end along; any other starts a new selection.
void zq_text_viewer::select_add(text_pos from, text_pos to) {
    // The selection holds clamped positions, so a cursor beyond the end of its line has to be
    // clamped before it can equal one of them.
    from = textfile_->clamp(from);
    to = textfile_->clamp(to);
    text_pos fixed_end = from;
    if (from == selection_.end)
        fixed_end = selection_.start;
    else if (from == selection_.start)
        fixed_end = selection_.end;
    // With 0:2 to 0:5 selected, a step from 0:5 to 0:1 keeps 0:2 and gives 0:1 to 0:2. The ends
    // are put in order because select_set() would take a reversed range for none.
    select_set({std::min(fixed_end, to), std::max(fixed_end, to)});
}

} // namespace zq
