#include "sys/terminal/code_page.h"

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

// No glyph needs more than three bytes.
void append_utf8(std::string& text, char32_t code_point) {
    constexpr int payload_bits = 6;
    constexpr char32_t payload_mask = 0x3f;
    constexpr char32_t continuation = 0x80;
    constexpr char32_t lead_of_two = 0xc0;
    constexpr char32_t lead_of_three = 0xe0;
    constexpr char32_t first_of_three = 0x800;

    if (code_point < first_high_code) {
        text += static_cast<char>(code_point);
        return;
    }
    if (code_point < first_of_three) {
        text += static_cast<char>(lead_of_two | code_point >> payload_bits);
    } else {
        text += static_cast<char>(lead_of_three | code_point >> (2 * payload_bits));
        text += static_cast<char>(continuation | (code_point >> payload_bits & payload_mask));
    }
    text += static_cast<char>(continuation | (code_point & payload_mask));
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

} // namespace zq
