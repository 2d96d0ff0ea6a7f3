// How the text viewer paints itself.

#include "viewers/text/text_viewer.h"

#include "viewers/text/text_columns.h"

namespace zq {

color_pair zq_text_viewer::text_color() const {
    return get_color(generic_role::body);
}

void zq_text_viewer::draw() {
    clear(text_color());
    // Rows below the last line keep the background that clear() gave them.
    for (int row = 0; row < height() && textfile_->has_line(viewport_.top_line + row); ++row)
        draw_line(row, viewport_.top_line + row);
    if (has_focus())
        place_cursor(static_cast<int>(viewport_.cursor_column - viewport_.hscroll),
                     static_cast<int>(viewport_.cursor_line - viewport_.top_line),
                     overwrite_mode() ? cursor_shape::block : cursor_shape::underline);
}

void zq_text_viewer::draw_line(int row, std::size_t line) {
    const std::string text = textfile_->get_line(line);
    const std::size_t right_edge = viewport_.hscroll + columns();
    std::size_t column = 0;
    std::size_t display_column = 0;

    // Both columns carry on from one run to the next, so the runs must come in order and cover the
    // line. Once the right edge is reached, the remaining runs draw nothing.
    const auto draw_run = [&](std::size_t length, color_pair color) {
        for (const std::size_t end = column + length; column < end && display_column < right_edge; ++column) {
            const char character = text[column];
            // The width of a tab depends on the display column it starts in, so cells are made one
            // character at a time. Tabs and zero bytes appear as blanks.
            const std::string cells(character_width(character, display_column, tab_size_),
                                    character == '\t' || character == '\0' ? ' ' : character);
            draw_cells(row, display_column, cells, color_at({line, column}, color));
        }
    };
    if (lexer_) {
        for (const lexer_token& token : textfile_->tokens_of(line))
            draw_run(token.length, lexer_->token_color(token.kind));
    } else {
        draw_run(text.size(), text_color());
    }

    // The place behind the last character stands for the line end. It is selected when the
    // selection goes on into the next line.
    const text_pos line_end{line, text.size()};
    if (lexer_ && shows_markers())
        draw_cells(row, display_column, textfile_->has_line(line + 1) ? eol_marker_ : eof_marker_,
                   color_at(line_end, lexer_->marker_color()));
    if (selection_.contains(line_end) && display_column < right_edge) {
        // A short line may lie wholly to the left of the window. With text up to column 5 and a
        // scroll of 20, the bar begins at 20, the first visible cell.
        display_column = std::max(display_column, viewport_.hscroll);
        draw_cells(row, display_column, std::string(columns(), ' '), get_color(generic_role::input_selected));
    }
}

void zq_text_viewer::draw_cells(int row, std::size_t& display_column, std::string_view cells, color_pair color) {
    // Cells wholly left of the window are counted but not printed. A tab that crosses the edge is
    // printed from a negative column: five cells from 0 with a scroll of 3 start at -3.
    if (display_column + cells.size() > viewport_.hscroll)
        print_text(static_cast<int>(display_column - viewport_.hscroll), row, color, cells);
    display_column += cells.size();
}

color_pair zq_text_viewer::color_at(text_pos pos, color_pair unselected) const {
    // Mixing the colours lets the syntax colour still play a part within the selection.
    return selection_.contains(pos) ? mix_color_pairs(unselected, get_color(generic_role::input_selected)) : unselected;
}

} // namespace zq
