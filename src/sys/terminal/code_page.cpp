#include "sys/terminal/code_page.h"

#include "sys/terminal/utf8.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zq {
namespace {

constexpr std::uint8_t delete_code = 0x7f;
constexpr std::uint8_t first_high_code = 0x80;

constexpr std::u32string_view control_glyphs = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::string_view control_ascii = " ......*.o......><|!...|^v><.-^v";

// clang-format off
constexpr std::u32string_view high_glyphs =
    U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ";
constexpr std::string_view high_ascii =
     "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"
     "aiounNao?--..!<>.:#|++++++|+++++"
     "++++-++++++++=+++++++++++++#####"
     "aBGpSsutPOOd8fen=+><||/~o..vn2* ";
// clang-format on

static_assert(control_glyphs.size() == ' ' && control_ascii.size() == ' ');
static_assert(high_glyphs.size() == first_high_code && high_ascii.size() == first_high_code);

struct alphabet {
    char32_t first;
    std::string_view plain_letters;
};

// For the letters that the code page lacks.
constexpr alphabet alphabets[] = {
    {U'À', "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty"},
    {U'Ā', "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"},
    {U'ŀ', "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"},
    {U'Α', "ABGDEZETIKLMNXOPR?STYFCPOIYaeeiyabgdezetiklmnxoprsstyfcpoiyoyo"},
    {U'Ѐ', "EEDGESIIJLNCKIUDABVGDEZZIJKLMNOPRSTUFHCCSS'Y'EUAabvgdezzijklmnoprstufhccss'y'euaeedgesiijlnckiud"},
};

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
                glyph >= first_high_code && layout_glyphs.find(glyph) == std::u32string_view::npos)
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
    if (code_point < first_high_code) {
        cells += static_cast<char>(code_point);
        return;
    }
    const cell_table& table = document_cells();
    const auto found = std::ranges::lower_bound(table, code_point, {}, &cell_table::value_type::first);
    cells += found != table.end() && found->first == code_point ? found->second : std::string(1, substitute_cell);
}

char nearest_cell(char32_t code_point) {
    if (const auto cell = unicode_to_cp437(code_point))
        return static_cast<char>(*cell);
    for (const alphabet& each : alphabets) {
        if (const std::size_t index = code_point - each.first; index < each.plain_letters.size())
            return each.plain_letters[index];
    }
    return '?';
}

// Takes the next character off the text, or else one byte that is not UTF-8.
std::optional<char32_t> take_character(std::string_view& text) {
    const auto [length, code_point] = decode_utf8(text);
    text.remove_prefix(code_point ? length : 1);
    return code_point;
}

} // namespace

char32_t cp437_glyph(std::uint8_t ch) {
    if (ch < control_glyphs.size())
        return control_glyphs[ch];
    if (ch >= first_high_code)
        return high_glyphs[ch - first_high_code];
    return ch == delete_code ? U'⌂' : ch;
}

char cp437_ascii_glyph(std::uint8_t ch) {
    if (ch < control_ascii.size())
        return control_ascii[ch];
    if (ch >= first_high_code)
        return high_ascii[ch - first_high_code];
    return ch == delete_code ? '.' : static_cast<char>(ch);
}

std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point) {
    if (code_point < first_high_code)
        return static_cast<std::uint8_t>(code_point);
    const auto index = high_glyphs.find(code_point);
    if (index == std::u32string_view::npos)
        return std::nullopt;
    return static_cast<std::uint8_t>(first_high_code + index);
}

std::string cp437_to_utf8(std::string_view cells) {
    std::string text;
    for (const char ch : cells)
        append_utf8(text, cp437_glyph(ch));
    return text;
}

std::string utf8_to_cp437(std::string_view text) {
    std::string cells;
    while (!text.empty()) {
        const char first = text.front();
        const auto code_point = take_character(text);
        cells += code_point ? nearest_cell(*code_point) : first;
    }
    return cells;
}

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

std::string typed_to_utf8(std::string_view typed) {
    std::string text;
    while (!typed.empty()) {
        const char32_t glyph = cp437_glyph(typed.front());
        append_utf8(text, take_character(typed).value_or(glyph));
    }
    return text;
}

std::string utf8_to_typed(std::string_view text) {
    const std::string cells = utf8_to_cp437(text);
    return typed_to_utf8(cells) == text ? cells : std::string(text);
}

} // namespace zq
