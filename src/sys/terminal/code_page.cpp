/*
 * Converts between cell bytes, Unicode and plain ASCII through constant tables that are indexed by
 * the byte, or by its distance from 0x80 in the upper half. Whole texts go through the
 * single-character functions one character at a time. Bytes that do not decode as UTF-8 are not
 * lost: utf8_to_cp437 passes them on, and typed_to_utf8 reads them as cells.
 */
#include "sys/terminal/code_page.h"

#include "sys/terminal/utf8.h"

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
// The lookups index these tables without a further check, so a glyph left out would shift all
// later ones and let the last index run past the end.
static_assert(high_glyphs.size() == first_high_code && high_ascii.size() == first_high_code);

// The letters stand for consecutive code points from `first` on, one character each.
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

// The exact cell goes first, so é stays é, although the first alphabet would turn it into a plain
// e.
char nearest_cell(char32_t code_point) {
    if (const auto cell = unicode_to_cp437(code_point))
        return static_cast<char>(*cell);
    for (const alphabet& each : alphabets) {
        // The subtraction is unsigned: a code point below `first` wraps to a huge index and fails
        // the size test. Ł, one after ŀ, has index 1 in the third alphabet and becomes L.
        if (const std::size_t index = code_point - each.first; index < each.plain_letters.size())
            return each.plain_letters[index];
    }
    return '?';
}

// Takes the next character off the text, or else one byte that is not UTF-8.
std::optional<char32_t> take_character(std::string_view& text) {
    const auto [length, code_point] = decode_utf8(text);
    // Taking one byte when decoding fails keeps the callers' loops moving towards the end.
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
    // é is at index 2 of the upper half, which makes it 0x82.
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
        // Read before take_character shortens the text, for it is the fallback when the byte is
        // not UTF-8.
        const char first = text.front();
        const auto code_point = take_character(text);
        cells += code_point ? nearest_cell(*code_point) : first;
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
    // The cells are offered only if typing them would give the same name again. Ā would come back
    // as A, so a name with it is returned in UTF-8.
    return typed_to_utf8(cells) == text ? cells : std::string(text);
}

} // namespace zq
