/*
 * Tests the conversions between UTF-8 and code page 437, for names that are shown and for typed
 * text.
 */
#include "sys/terminal/code_page.h"

#include <gtest/gtest.h>

namespace zq {
namespace {

TEST(code_page, a_name_shows_as_its_nearest_glyphs) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Grüße à π.txt", "Grüße à π.txt"},
        {"Łódź Ørsted ſ", "Lódz Orsted s"},
        {"Ёжик, файл, Βιβλίο", "Ezik, fajl, Biblio"},
        {"日本😀.bin", "???.bin"},
        {"caf\x82 \xc3", "café ├"}, // not UTF-8
        {"\xc0\xaf", "└»"},         // an overlong '/'
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(cp437_to_utf8(utf8_to_cp437(name)), shown);
}

// Both forms can be mixed in one text: valid sequences stay, while a lone byte such as \x81
// becomes "ü". On the way back, one letter without a place in the code page, "ł", keeps the whole
// text in UTF-8.
TEST(code_page, typed_letters_become_utf8_and_utf8_stays) {
    EXPECT_EQ(typed_to_utf8("caf\x82\t\xe3"), "café\tπ");
    EXPECT_EQ(typed_to_utf8("/日本😀/\x81"), "/日本😀/ü");
    EXPECT_EQ(utf8_to_typed("café"), "caf\x82");
    EXPECT_EQ(utf8_to_typed("café ł"), "café ł");
}

} // namespace
} // namespace zq
