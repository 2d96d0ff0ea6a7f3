#pragma once
// Code page 437, the character set of the screen cells, and its counterparts in Unicode and ASCII.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq {

// What the cell looks like; control codes have glyphs too.
char32_t cp437_glyph(std::uint8_t ch);

// The nearest printable ASCII character, for terminals without Unicode.
char cp437_ascii_glyph(std::uint8_t ch);

// The cell character for a typed one. The glyphs of the control codes are not found: they would act as control keys.
std::optional<std::uint8_t> unicode_to_cp437(char32_t code_point);

// The glyphs of `cells` in UTF-8.
std::string cp437_to_utf8(std::string_view cells);

// The cells that show a file name, or a text with one in it: one for each character, '?' where nothing comes close.
// Bytes that are not UTF-8 stay as they are.
std::string utf8_to_cp437(std::string_view text);

// What the user typed, as a name or command for the host. UTF-8 in it, as from a history or a paste, is kept.
std::string typed_to_utf8(std::string_view typed);

// The reverse, for offering a name in an input field. A name that cannot be typed stays as it is.
std::string utf8_to_typed(std::string_view text);

} // namespace zq
