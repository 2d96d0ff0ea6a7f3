#include "viewers/help/manual_characters.h"

#include "sys/terminal/code_page.h"
#include "sys/terminal/utf8.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zq {
namespace {

constexpr char32_t first_non_ascii = 0x80;

struct look_alike {
    char32_t code_point;
    std::string_view ascii;
};

// The punctuation that manuals are written with, and the ASCII that it stands for there.
constexpr look_alike punctuation[] = {
    {U'\u00a0', " "}, // no-break space; the code page's own would be sent to the terminal as one
    {U'‘', "'"},      {U'’', "'"}, {U'“', "\""}, {U'”', "\""}, {U'–', "-"}, {U'—', "-"}, {U'…', "..."}, {U'•', "*"},
};

// Their glyphs can't be shown in a line of text: the codes tab, line feed and carriage return lay the text out.
constexpr std::u32string_view layout_glyphs = U"○◙♪";

using cell_table = std::vector<std::pair<char32_t, std::string>>;

// What each character that the code page can show in a document becomes, sorted by code point.
const cell_table& document_cells() {
    static const cell_table table = [] {
        cell_table cells;
        for (const look_alike& each : punctuation) // first, so that they win over the code page's own
            cells.emplace_back(each.code_point, each.ascii);
        const auto add_glyph = [&](std::size_t cell) {
            if (const char32_t glyph = cp437_glyph(static_cast<std::uint8_t>(cell));
                glyph >= first_non_ascii && layout_glyphs.find(glyph) == std::u32string_view::npos)
                cells.emplace_back(glyph, std::string(1, static_cast<char>(cell)));
        };
        for (std::size_t cell = 0; cell <= std::numeric_limits<std::uint8_t>::max(); ++cell)
            add_glyph(cell);
        std::ranges::stable_sort(cells, {}, &cell_table::value_type::first);
        const auto same_character = [](const auto& a, const auto& b) { return a.first == b.first; };
        cells.erase(std::unique(cells.begin(), cells.end(), same_character), cells.end());
        return cells;
    }();
    return table;
}

void append_document_cells(std::string& cells, char32_t code_point) {
    if (code_point < first_non_ascii) {
        cells += static_cast<char>(code_point);
        return;
    }
    const cell_table& table = document_cells();
    const auto found = std::ranges::lower_bound(table, code_point, {}, &cell_table::value_type::first);
    cells += found != table.end() && found->first == code_point ? found->second : std::string(1, substitute_cell);
}

} // namespace

std::string utf8_document_to_cp437(std::string_view text) {
    std::string cells;
    while (!text.empty()) {
        const auto [length, code_point] = decode_utf8(text);
        text.remove_prefix(length == 0 ? text.size() : length); // 0: cut short by the end
        if (code_point)
            append_document_cells(cells, *code_point);
        else
            cells += substitute_cell;
    }
    return cells;
}

} // namespace zq
