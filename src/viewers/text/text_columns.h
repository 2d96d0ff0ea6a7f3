#pragma once
// From the columns of a line's characters to the columns of the screen, where a tab is wider, and back.
// Beyond the end of the line, every column is one cell wide.

#include <string_view>

namespace zq {

constexpr std::size_t character_width(char character, std::size_t display_column, std::size_t tab_size) {
    return character == '\t' ? tab_size - display_column % tab_size : 1;
}

constexpr std::size_t to_display_column(std::string_view line, std::size_t column, std::size_t tab_size) {
    std::size_t display_column = 0;
    for (const char character : line.substr(0, column))
        display_column += character_width(character, display_column, tab_size);
    return column > line.size() ? display_column + column - line.size() : display_column;
}

// Every cell of a tab belongs to that tab.
constexpr std::size_t to_character_column(std::string_view line, std::size_t display_column, std::size_t tab_size) {
    std::size_t covered = 0;
    for (std::size_t column = 0; column < line.size(); ++column) {
        covered += character_width(line[column], covered, tab_size);
        if (covered > display_column)
            return column;
    }
    return line.size() + display_column - covered;
}

} // namespace zq
